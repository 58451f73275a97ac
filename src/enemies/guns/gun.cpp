/*
 * Holds what gun mounts have in common: their settings, the firing loop and the helpers that
 * patterns call. OnFrame waits for the host's _checkFire and then starts CallFire once, which runs
 * the subclass's pattern and rests for waitTurn, over and over.
 */
#include "enemies/guns/gun.h"

#include "battle/my_pool.h"
#include "enemies/enemy_base.h"
#include "enemies/hostile.h"

using namespace engine;

void GunControll::Bind(Binder& bind) {
    bind.Required("_base", _base);
    bind.Optional("_boss", _boss);
    bind.Required("indexGun", indexGun);
    bind.Required("nameBullet", nameBullet);
    bind.Required("PosAttack", PosAttack, 1);
    bind.Optional("speed", shot._speed);
    bind.Optional("FirstSpeed", shot._firstSpeed);
    bind.Optional("DelaySpeed", shot._delaySpeed);
    bind.Optional("TimeChangeSpeed", shot._timeChangeSpeed);
    bind.Optional("TimeDelayChange", shot._timeDelayChange);
    bind.Optional("countBullet", countBullet);
    bind.Optional("countTurn", countTurn);
    bind.Required("waitTurn", waitTurn);
    bind.Optional("wait", wait);
    bind.Optional("waitOnThisTurn", waitOnThisTurn);
    bind.Optional("_timeRot", _timeRot);
    bind.Optional("_nameEff", _nameEff);
    bind.Optional("_ani", _ani);
    bind.Optional("_nameAniAttack", _nameAniAttack);
    bind.Optional("_checkAnim", _checkAnim);
}

void GunControll::OnEnabled() {
    // The two resets belong together: with only the flag cleared, a second loop would run beside
    // the first; with only the routines stopped, the gun would stay silent.
    _checkFire = false;
    StopRoutines();
}

void GunControll::OnFrame() {
    if (_checkFire || !_base->_checkFire) return;
    _checkFire = true;
    Start(CallFire());
}

Routine GunControll::CallFire() {
    for (;;) {
        BeginCycle();
        if (!_boss || _boss->_checkFire) {
            // Copied in each cycle, so a change to the host's damage takes effect with the next
            // pattern.
            shot._damge = _base->_damge;
            co_await Pattern();
        }
        // Stays outside the `if`, or a boss that holds its fire would keep this loop spinning
        // without ever suspending.
        co_await Wait(waitTurn);
    }
}

void GunControll::Launch(int muzzle, Vec3 angles) const {
    LaunchShot(nameBullet, shot, Muzzle(muzzle).position(), angles);
}

void GunControll::Flash(int muzzle) const {
    if (_nameEff.empty()) return;
    Object& flash = MyPool::Create(kEnemyPool, _nameEff);
    flash.SetParent(&object());
    flash.SetPosition(Muzzle(muzzle).position());
}

void GunControll::CallBullet() const {
    if (!_checkAnim) RestartAnimation();
}

void GunControll::RestartAnimation() const {
    if (_ani) _ani->Restart(_nameAniAttack);
}
