#pragma once

#include "enemies/shots/projectile.h"

// A missile that parks beside its boss, harmless, and follows the ship with its nose until its turn to launch.
class UltimateBoss5 : public BulletEnemyBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot) override;

    // Set by the gun, after Init.
    engine::Vec3 _target{0};  // where it parks
    int id = 0;               // seconds from parking to launch

private:
    void OnFrame() override;
    bool parked() const;
    engine::Routine Countdown();

    engine::Ref<engine::Object> _sight;  // the warning line, shown while it aims
    bool _checkWait = false;             // the countdown has begun
};
