/*
 * Holds what hostile projectiles share: launch from the pool, hit test and return. LaunchShot
 * calls the virtual Init, so a kind adds its own setup there. The base OnFrame tests for a hit and
 * then for the play area, both by box casts against layers, and moves nothing.
 */
#include "enemies/shots/projectile.h"

#include "battle/game_manager.h"
#include "battle/my_pool.h"
#include "enemies/hostile.h"

using namespace engine;

namespace {

constexpr float kShotDepth = -9;
constexpr Vec2 kUpTheScreen{0, 1};
constexpr Rect kFarBounds{{-8, -11}, {8, 11}};

}  // namespace

void BulletEnemyBase::Bind(Binder& bind) {
    bind.Required("_origi", _origi);
    bind.Required("_size", _size);
    bind.Optional("_distance", _distance);
    bind.Required("_layer", _layer);
    bind.Required("_layer1", _layer1);
}

void BulletEnemyBase::Init(const ShotValues& values, Vec3 pos, Vec3 rot) {
    shot = values;
    object().SetPosition({pos.x, pos.y, kShotDepth});
    object().SetAngles(rot);
    // A pooled object still has the flags of its last launch, so both are set anew.
    _checkDes = false;
    _checkFire = true;
}

void BulletEnemyBase::OnFrame() {
    if (_checkFire && !_checkDes) {
        // A zero direction tests the box where it stands, while Touching sweeps it upwards by
        // _distance.
        if (const Collider* other = Cast(_layer, Vec2(0))) {
            // Set before the touch is handled, so even a touch that does not end the shot uses up
            // its one hit.
            _checkDes = true;
            DoTriggerEnter2D(*other);
        }
    }
    if (!InPlayArea()) ReturnToPool();
}

void BulletEnemyBase::DoTriggerEnter2D(const Collider& other) {
    const Name tag = other.tag();
    if (tag == kShipTag) {
        // Once the battle is won, the shot flies on through the ship without damage.
        if (GameManager::Instance->_checkWin) return;
        HurtShip(shot._damge);
    }
    if (StopsShots(tag)) ReturnToPool();
}

Collider* BulletEnemyBase::Cast(LayerMask mask, Vec2 direction) const {
    const auto hit = BoxCast(_origi->position(), _size, _origi->heading(), direction, _distance, mask);
    return hit ? hit->collider : nullptr;
}

Collider* BulletEnemyBase::Touching() const { return Cast(_layer, kUpTheScreen); }

bool BulletEnemyBase::InPlayArea() const { return Cast(_layer1, kUpTheScreen) != nullptr; }

bool BulletEnemyBase::Lost() const { return !kFarBounds.Contains(object().position()); }

void BulletEnemyBase::ReturnToPool() { MyPool::DeActive(kEnemyPool, object()); }

void LaunchShot(Name kind, const ShotValues& values, Vec3 pos, Vec3 rot) {
    MyPool::Create(kEnemyPool, kind).Get<BulletEnemyBase>().Init(values, pos, rot);
}

bool StopsShots(Name tag) { return tag == kShipTag || tag == kShieldTag || tag == kBombTag; }
