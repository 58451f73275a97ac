#pragma once

#include "enemies/shots/projectile.h"

// Flies at a constant speed.
class BulletLookDown : public BulletEnemyBase {
protected:
    void OnFrame() override;
};

// Flies at its first speed, then eases to its last.
class BulletChangeSpeed : public BulletEnemyBase {
public:
    void Init(const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot) override;

private:
    void OnFrame() override;
    engine::Routine Delay();

    float _speedValue = 0;
};

// Drops a pair of shots, to the left and to the right, at intervals.
class BulletTwoTurn : public BulletLookDown {
public:
    void Bind(engine::Binder& bind) override;
    void Init(const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot) override;

private:
    engine::Routine DropPairs();

    float _waitTurn = 0;
    engine::Name _nameBull;
};

// The boomerang: slows down, turns and leaves at the top. Neither shield nor bomb stops it. Its throw begins as it
// leaves the pool, before Init, so a template carries the same speeds as the guns that fire it.
class BulletBumer : public BulletEnemyBase {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
