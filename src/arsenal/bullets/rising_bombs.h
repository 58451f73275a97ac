#pragma once

#include "arsenal/bullets/bullet_player_base.h"

// Rises to a random height and goes off there, or at what it meets on the way. It is never disarmed, so it hurts what
// it touches in every frame, besides what its blast circle reaches.
class RisingBomb : public BulletPlayerBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;

protected:
    RisingBomb(const char* levelKey, int levels) : _levelKey(levelKey), _levels(levels) {}

    virtual void GoOff() = 0;                       // again at each further touch
    virtual void DoTrigger(engine::Collider& col);  // in place of the hit rule
    void ShowBlast(bool shown);

    engine::Ref<engine::Object> _blMax;  // the blast's looks
    engine::Ref<engine::CircleCollider> _circle;
    bool _check = false;  // it has gone off

private:
    void DoUpdate() override;

    const char* _levelKey;
    int _levels;
    engine::Ref<engine::Object> _blMin;  // its looks in flight
    std::vector<float> _listSpeed;       // by level
    float _limit = 0;                    // world y
};

// Wing gun 8's mine: one burst, during which it rises on.
class BlMinigun8 final : public RisingBomb {
public:
    BlMinigun8();

private:
    void GoOff() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Fire();
};

// Sidekick 5's bomb: it stops, and pulses four times after the last touch.
class BulletSidekick5 final : public RisingBomb {
public:
    BulletSidekick5();

private:
    void GoOff() override;
    void DoTrigger(engine::Collider& col) override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Pulses();
};
