#pragma once

#include "arsenal/bullets/bullet_player_base.h"

// A cluster shell: it splits into a fan of shots at what it meets, or when its time is up.
class BulletSlot1 final : public BulletPlayerBase {
public:
    void Bind(engine::Binder& bind) override;
    void InitBulletSlot1(engine::Object& trs, float damage, int countBullet) override;

private:
    void DoUpdate() override;
    void DoTriggerEnter2D(engine::Collider& col, engine::Vec3 point) override;
    engine::Routine Fuse();
    void Split();

    float _waitTime = 0;
    engine::Name _nameBull;
    std::vector<engine::Ref<engine::Object>> _posAttack;  // a smaller fan takes the first of them
    int _countBull = 0;
};

// A carrier: it pierces, and fires pairs of shots as it flies.
class BulletSidekick6 final : public BulletPlayerBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;

private:
    void DoUpdate() override;
    engine::Routine Volleys(float interval);

    engine::Name _nameBullet;
    std::vector<engine::Ref<engine::Object>> _posAttack;
    std::vector<float> _timeRate;  // by sidekick 6's level
};
