#pragma once

#include "enemies/guns/gun.h"

// The gun that turns towards the ship. Its patterns (CallTurn, CallTurn1 and so on), by indexGun:
//   0 stream:  countBullet shots from muzzle 0, `wait` apart
//   1 volleys: countBullet volleys, `wait` apart, over countTurn muzzles, waitOnThisTurn apart
//   2 burst:   countBullet shots from muzzle 0 within _timeRot seconds, under one animation
class GunFollowPlayer : public GunControll {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    void OnFrame() override;
    engine::Routine Pattern() override;
    engine::Routine CallTurn();
    engine::Routine CallTurn1();
    engine::Routine CallTurn2();
    void Callbullet(int indexPosAttack) const;

    bool _notFollowWhileFiring = false;
    bool _checkFollow = true;
};
