#pragma once

#include "enemies/guns/gun.h"

// The gun that does not aim. Its patterns (CallTurn, CallTurn1 and so on), by indexGun, with `wait`
// between their steps:
//   0 stream:  countBullet shots, walking along the muzzles if there are several
//   1 volleys: countBullet volleys over countTurn muzzles, waitOnThisTurn apart
//   2 single:  one shot, after which it holds for _timeRot seconds and faces down
//   3 rings:   countTurn rings of countBullet shots
//   4 scatter: countTurn clumps of countBullet shots
//   5 spiral:  countBullet shots through _timeRot full circles, starting _rot degrees from straight down
//   6 sweep:   a stream under one animation, which moves the muzzles
class GunLookDown : public GunControll {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    void BeginCycle() override;
    engine::Routine Pattern() override;
    engine::Routine CallTurn();
    engine::Routine CallTurn1();
    engine::Routine CallTurn2();
    engine::Routine CallTurn3();
    engine::Routine CallTurn4();
    engine::Routine CallTurn5();
    engine::Routine CallTurn6();
    int StreamMuzzle(int shotIndex) const { return PosAttack.size() > 1 ? shotIndex : 0; }
    void CallBullet(int indexPosAttack) const;

    float _rot = 0;
};
