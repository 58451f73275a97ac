#include "enemies/guns/aimed_gun.h"

#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(GunFollowPlayer);

void GunFollowPlayer::Bind(Binder& bind) {
    GunControll::Bind(bind);
    bind.Optional("_notFollowWhileFiring", _notFollowWhileFiring);
}

void GunFollowPlayer::OnEnabled() {
    GunControll::OnEnabled();
    _checkFollow = true;
}

// It turns before it fires, so that a mount which has just been switched on does not shoot where it last pointed.
void GunFollowPlayer::OnFrame() {
    if (const auto ship = ShipAimPoint(); ship && _checkFollow)
        object().SetAngles({0, 0, HeadingOf(*ship - object().position())});
    GunControll::OnFrame();
}

Routine GunFollowPlayer::Pattern() {
    static constexpr std::array kPatterns = {&GunFollowPlayer::CallTurn, &GunFollowPlayer::CallTurn1,
                                             &GunFollowPlayer::CallTurn2};
    if (indexGun < 0 || indexGun >= std::ssize(kPatterns)) co_return;
    _checkFollow = !_notFollowWhileFiring;
    co_await (this->*kPatterns[indexGun])();
    _checkFollow = true;
}

Routine GunFollowPlayer::CallTurn() {
    for (int i = 0; i < countBullet; ++i) {
        Callbullet(0);
        co_await Wait(wait);
    }
}

// A wait of 0 costs an ordinary unit's gun a frame, and a boss's gun nothing.
Routine GunFollowPlayer::CallTurn1() {
    const bool betweenVolleys = !_boss || wait != 0;
    const bool betweenMuzzles = !_boss || (wait != 0 && waitOnThisTurn != 0);
    for (int volley = 0; volley < countBullet; ++volley) {
        for (int muzzle = 0; muzzle < countTurn; ++muzzle) {
            Callbullet(muzzle);
            if (betweenMuzzles) co_await Wait(waitOnThisTurn);
        }
        if (betweenVolleys) co_await Wait(wait);
    }
}

Routine GunFollowPlayer::CallTurn2() {
    RestartAnimation();
    for (int i = 0; i < countBullet; ++i) {
        Launch(0);
        Flash(0);
        co_await Wait(_timeRot / countBullet);
    }
}

void GunFollowPlayer::Callbullet(int indexPosAttack) const {
    CallBullet();
    Launch(indexPosAttack);
    Flash(indexPosAttack);
}
