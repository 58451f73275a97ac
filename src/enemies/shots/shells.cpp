/*
 * Runs two shells that travel to a stopping height and there release other shots through
 * LaunchShot, handing on their own ShotValues. In both, OnFrame moves the shell until it arrives,
 * and then a flag lets it start the releasing routine just once. That routine also returns the
 * shell to the pool.
 */
#include "enemies/shots/shells.h"

#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(BulletBang);
ENGINE_COMPONENT(BulletFire);

namespace {

constexpr double kSpentShellSeconds = 7.5;

constexpr float kSpiralReachX = 2.5f;
constexpr float kSpiralY = -1;
constexpr double kSpiralFuseSeconds = 0.15;
constexpr int kSpiralShots = 36;
constexpr int kSpiralStepDegrees = 20;
constexpr int kSpiralStartStepDegrees = 10;

}  // namespace

void BulletBang::Bind(Binder& bind) {
    BulletEnemyBase::Bind(bind);
    bind.Required("_con", _con);
    bind.Required("_nameBull", _nameBull);
    bind.Optional("_rot", _rot);
    bind.Required("_limitMin", _limitMin);
    bind.Required("_limitMax", _limitMax);
    bind.Required("_waitMin", _waitMin);
    bind.Required("_waitMax", _waitMax);
}

void BulletBang::Init(const ShotValues& values, Vec3 pos, Vec3 rot) {
    BulletEnemyBase::Init(values, pos, rot);
    // A shell that is hit while it hangs goes back with its burst still pending, and that burst
    // must not go off in this launch.
    StopRoutines();
    _check = false;
    _con->Show();
    _limit = Random().Float(_limitMin, _limitMax);
}

void BulletBang::OnFrame() {
    BulletEnemyBase::OnFrame();
    if (object().position().y > _limit) {
        FlyForward(object(), shot._speed);
    } else if (!_check) {
        _check = true;
        Start(Create());
    }
}

Routine BulletBang::Create() {
    co_await Wait(Random().Float(_waitMin, _waitMax));
    // The spent shell stays out, unseen, for 7.5 seconds more, so it must no longer hit.
    _checkFire = false;
    _con->Hide();
    for (int heading : _rot) LaunchShot(_nameBull, shot, object().position(), {0, 0, heading});
    co_await Wait(kSpentShellSeconds);
    ReturnToPool();
}

void BulletFire::Bind(Binder& bind) {
    BulletEnemyBase::Bind(bind);
    bind.Required("nameBullet", nameBullet);
    bind.Required("_wait", _wait);
}

void BulletFire::Init(const ShotValues& values, Vec3 pos, Vec3 rot) {
    BulletEnemyBase::Init(values, pos, rot);
    _pos = {Random().Float(-kSpiralReachX, kSpiralReachX), kSpiralY, 0};
    // Has to follow the base Init, which sets it. While false it makes the shell harmless, and it
    // also tells OnFrame that the spiral has not begun.
    _checkFire = false;
}

void BulletFire::OnFrame() {
    BulletEnemyBase::OnFrame();
    const Vec3 position = object().position();
    if (position.y > _pos.y) {
        object().SetPosition(MoveTowards(position, _pos, shot._speed * Time::delta()));
    } else if (!_checkFire) {
        _checkFire = true;
        Start(Unwind());
    }
}

Routine BulletFire::Unwind() {
    co_await Wait(kSpiralFuseSeconds);
    // A draw of 7 starts the spiral at 70 degrees, followed by 90, 110 and so on. The 36 steps of
    // 20 degrees make two full turns, the second on the same headings as the first.
    const int start = kSpiralStartStepDegrees * Random().Int(0, 360 / kSpiralStartStepDegrees);
    for (int i = 0; i < kSpiralShots; ++i) {
        LaunchShot(nameBullet, shot, object().position(), {0, 0, start + kSpiralStepDegrees * i});
        co_await Wait(_wait);
    }
    ReturnToPool();
}
