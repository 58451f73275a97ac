/*
 * Fires patterns whose directions do not depend on the ship. In each cycle the base class calls
 * BeginCycle and then, unless a boss holds its fire, Pattern, which awaits the routine that
 * indexGun selects. The first three routines fire through CallBullet, which creates the projectile
 * itself and sets up the special kinds; the others use Launch.
 */
#include "enemies/guns/fixed_gun.h"

#include "battle/my_pool.h"
#include "enemies/bosses/black_hole.h"
#include "enemies/bosses/missile.h"
#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(GunLookDown);

namespace {

constexpr int kSweepPattern = 6;
constexpr int kScatterDegrees = 5;
constexpr float kFullCircle = 360;
constexpr int kFirstMissileSeconds = 2;  // parked; each further muzzle's missile waits a second longer
constexpr Rect kHoleTargets{{-2.5f, -5.5f}, {2.5f, 0}};
constexpr float kHoleSpeed = 3;

}  // namespace

void GunLookDown::Bind(Binder& bind) {
    GunControll::Bind(bind);
    bind.Optional("_rot", _rot);
}

void GunLookDown::OnEnabled() {
    GunControll::OnEnabled();
    // Undoes the turn that CallTurn2 leaves on an ordinary unit's gun.
    object().SetLocalAngles(Vec3(0));
}

void GunLookDown::BeginCycle() {
    if (indexGun == kSweepPattern) RestartAnimation();
}

Routine GunLookDown::Pattern() {
    static constexpr std::array kPatterns = {&GunLookDown::CallTurn,  &GunLookDown::CallTurn1, &GunLookDown::CallTurn2,
                                             &GunLookDown::CallTurn3, &GunLookDown::CallTurn4, &GunLookDown::CallTurn5,
                                             &GunLookDown::CallTurn6};
    // With any other index nothing is fired, and the cycle consists of waitTurn alone.
    if (indexGun >= 0 && indexGun < std::ssize(kPatterns)) co_await (this->*kPatterns[indexGun])();
}

Routine GunLookDown::CallTurn() {
    for (int i = 0; i < countBullet; ++i) {
        CallBullet(StreamMuzzle(i));
        co_await Wait(wait);
    }
}

// An ordinary unit whose volleys do not use all its muzzles moves on by one pair with each.
Routine GunLookDown::CallTurn1() {
    // With six muzzles, countTurn 2 and countBullet 3, the volleys come from muzzles 0 and 1, then
    // 2 and 3, then 4 and 5. The index is not wrapped here, so the list has to reach that far.
    const int shift = !_boss && wait > 0 && countTurn != static_cast<float>(PosAttack.size()) ? 2 : 0;
    for (int volley = 0; volley < countBullet; ++volley) {
        for (int i = 0; i < countTurn; ++i) {
            CallBullet(i + shift * volley);
            if (waitOnThisTurn > 0) co_await Wait(waitOnThisTurn);
        }
        if (wait > 0) co_await Wait(wait);
    }
}

Routine GunLookDown::CallTurn2() {
    CallBullet(0);
    co_await Wait(_timeRot);
    if (!_boss) object().SetAngles({0, 0, kStraightDown});
}

Routine GunLookDown::CallTurn3() {
    for (int ring = 0; ring < countTurn; ++ring) {
        // The angles ignore how the muzzle is turned: 12 shots leave 30 degrees apart, starting
        // from 0.
        for (int i = 0; i < countBullet; ++i) Launch(0, {0, 0, i * (kFullCircle / countBullet)});
        Flash(0);
        co_await Wait(wait);
    }
}

Routine GunLookDown::CallTurn4() {
    for (int clump = 0; clump < countTurn; ++clump) {
        for (int i = 0; i < countBullet; ++i)
            Launch(0, Muzzle(0).angles() + Vec3(0, 0, Random().Int(-kScatterDegrees, kScatterDegrees)));
        Flash(0);
        co_await Wait(wait);
    }
}

Routine GunLookDown::CallTurn5() {
    for (int i = 0; i < countBullet; ++i) {
        // _timeRot counts circles here, not seconds: 20 shots over 2 circles are 36 degrees apart.
        Launch(0, {0, 0, _rot + kStraightDown + i * (_timeRot * kFullCircle / countBullet)});
        Flash(0);
        co_await Wait(wait);
    }
}

Routine GunLookDown::CallTurn6() {
    for (int i = 0; i < countBullet; ++i) {
        // CallBullet could restart the animation that BeginCycle began, and the sweep with it.
        // Launch reads the muzzle afresh for each shot, so the shots follow its movement.
        Launch(StreamMuzzle(i));
        co_await Wait(wait);
    }
}

void GunLookDown::CallBullet(int indexPosAttack) const {
    // Needs the class name, since the CallBullet of this class hides the inherited one.
    GunControll::CallBullet();
    const Vec3 from = Muzzle(indexPosAttack).position();
    Object& fired = MyPool::Create(kEnemyPool, nameBullet, from);
    if (auto* projectile = fired.TryGet<BulletEnemyBase>()) {
        projectile->Init(shot, from, Muzzle(indexPosAttack).angles());
        if (auto* missile = dynamic_cast<UltimateBoss5*>(projectile)) {
            // Init was given the muzzle's position, but a missile starts at the gun and has the
            // muzzle as its target. Its id grows with the muzzle: 2 for muzzle 0, 5 for muzzle 3.
            fired.SetPosition(object().position());
            missile->_target = from;
            missile->id = indexPosAttack + kFirstMissileSeconds;
        }
    } else if (auto* hole = fired.TryGet<UltimateBoss3>()) {
        // A hole is no BulletEnemyBase, so the values in `shot` are not passed to it.
        hole->ThrowInto(kHoleTargets, kHoleSpeed);
    }
    Flash(indexPosAttack);
}
