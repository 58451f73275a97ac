#pragma once

#include <vector>

#include "enemies/shots/projectile.h"

// Carries a formation of shots, which light up one after another. The carrier itself never hits.
class BulletV : public BulletEnemyBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot) override;

private:
    void OnFrame() override;
    engine::Routine Deploy();
    void ChangeSpeed();

    std::vector<engine::Ref<BulletEnemyBase>> _bull;
    float _wait = 0;
    float _speedFirst = 0;
    float _speedTarget = 0;
};

// One shot of a formation. It belongs to its carrier, so it hides where others return to the pool.
class Bulletchildren : public BulletEnemyBase {
private:
    void OnFrame() override;
    void OnTriggerExit(engine::Collider& other) override;
    void DoEnter2D(engine::Name tag);
};
