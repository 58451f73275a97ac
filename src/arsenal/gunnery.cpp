/*
 * Reads upgrade levels within their table's bounds, and launches pooled bullets, returning them
 * for further changes.
 */
#include "arsenal/gunnery.h"

#include <algorithm>

#include "arsenal/bullets/bullet_player_base.h"
#include "battle/my_pool.h"
#include "engine/services.h"

using namespace engine;

// With 10 levels, a stored 12 becomes 9. `levels` must be at least 1.
int StoredLevel(const std::string& key, int levels) { return std::clamp(Prefs().GetInt(key), 0, levels - 1); }

BulletPlayerBase& FireBullet(Name pool, Name bullet, Object& muzzle, float damage, Object* target) {
    auto& shot = MyPool::Create(pool, bullet).Get<BulletPlayerBase>();
    shot.Init(muzzle, damage, target);
    return shot;
}
