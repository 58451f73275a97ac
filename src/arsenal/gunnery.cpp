#include "arsenal/gunnery.h"

#include "arsenal/bullets/bullet_player_base.h"
#include "battle/my_pool.h"

using namespace engine;

BulletPlayerBase& FireBullet(Name pool, Name bullet, Object& muzzle, float damage, Object* target) {
    auto& shot = MyPool::Create(pool, bullet).Get<BulletPlayerBase>();
    shot.Init(muzzle, damage, target);
    return shot;
}
