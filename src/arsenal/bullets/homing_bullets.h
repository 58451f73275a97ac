#pragma once

#include "arsenal/bullets/bullet_player_base.h"

namespace engine {
class Graphic;
class Particles;
class Trail;
}  // namespace engine

// Steers towards a listed enemy. When it ends it stays out a little longer, unseen and disarmed, while its trail fades.
// Its times are moments on the game clock and not deferred calls, which would be lost while a hangar card is hidden.
class HomingBullet : public BulletPlayerBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;

protected:
    virtual engine::Object& ChooseTarget() const;  // from a list that is not empty
    void Home();
    void Vanish(float secondsUntilReturn);
    bool ReturnIfDue();
    double age() const;

    engine::Ref<engine::Object> _target;

private:
    float speedRotation = 0;  // degrees a frame, with the target square to one side
    engine::Ref<engine::Graphic> _sprite;
    double _launchedAt = 0;
    double _returnsAt = 0;
};

// Stops and vanishes at the first thing it meets.
class BulletPlayer7 final : public HomingBullet {
public:
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;

private:
    void DoUpdate() override;
    void DoTriggerEnter2D(engine::Collider& col, engine::Vec3 point) override;
};

// Ship 3's wing missile.
class BlWingPlayer3Control final : public HomingBullet {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;

private:
    void DoUpdate() override;
    void InvokeDes();

    engine::Ref<engine::Trail> line;
};

// The wing guns' rocket, which picks its enemy at random.
class BlRocketPlControl final : public HomingBullet {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;

private:
    void DoUpdate() override;
    void DoTriggerEnter2D(engine::Collider& col, engine::Vec3 point) override;
    engine::Object& ChooseTarget() const override;
    void InvokeDes();

    engine::Ref<engine::Particles> line;
};
