#pragma once

#include <vector>

#include "enemies/shots/projectile.h"
#include "engine/engine.h"

class EnemyBase;

// A gun mount. It starts its pattern once its host may fire, and repeats it for as long as its object is active.
class GunControll : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

protected:
    void OnEnabled() override;
    void OnFrame() override;

    // Runs before every cycle, also those in which a boss holds its fire.
    virtual void BeginCycle() {}
    // The firing part of one cycle.
    virtual engine::Routine Pattern() = 0;

    engine::Object& Muzzle(int index) const { return *engine::At(PosAttack, index); }
    void Launch(int muzzle) const { Launch(muzzle, Muzzle(muzzle).angles()); }
    void Launch(int muzzle, engine::Vec3 angles) const;
    void Flash(int muzzle) const;
    void CallBullet() const;  // the animation of a single shot
    void RestartAnimation() const;

    int indexGun = 0;  // the pattern
    ShotValues shot;
    engine::Name nameBullet;
    std::vector<engine::Ref<engine::Object>> PosAttack;  // the muzzles
    engine::Ref<EnemyBase> _boss;                        // the host again, if it is a boss

    // Each pattern tells what it makes of these. A count of 2.5 gives three passes.
    float countBullet = 1;
    float countTurn = 1;
    float wait = 0;
    float waitOnThisTurn = 0;
    float _timeRot = 0;

private:
    engine::Routine CallFire();  // cycle after cycle

    engine::Ref<EnemyBase> _base;
    float waitTurn = 0;     // seconds between cycles
    engine::Name _nameEff;  // the muzzle flash
    engine::Ref<engine::Animator> _ani;
    engine::Name _nameAniAttack;
    bool _checkAnim = false;  // single shots leave the animation alone
    bool _checkFire = false;  // the pattern has started
};
