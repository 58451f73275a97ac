#pragma once

#include <vector>

#include "enemies/shots/projectile.h"

// Falls to a random height, hangs there for a moment, and bursts into fragments.
class BulletBang : public BulletEnemyBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot) override;

private:
    void OnFrame() override;
    engine::Routine Create();  // the burst

    engine::Ref<engine::Object> _con;  // its look
    engine::Name _nameBull;
    std::vector<int> _rot;  // a heading for each fragment
    float _limitMin = 0;
    float _limitMax = 0;
    float _waitMin = 0;
    float _waitMax = 0;
    float _limit = 0;     // the height at which it stops
    bool _check = false;  // it has stopped
};

// Travels, harmless, to a point just below the screen's middle, and there unwinds a spiral of shots.
class BulletFire : public BulletEnemyBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot) override;

private:
    void OnFrame() override;
    engine::Routine Unwind();

    engine::Name nameBullet;
    float _wait = 0;  // seconds between shots
    engine::Vec3 _pos{0};
};
