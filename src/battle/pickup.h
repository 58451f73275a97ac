#pragma once

#include "engine/engine.h"

// What a destroyed enemy leaves behind. It falls, and flies to the ship once that is near.
class ItemControl : public engine::Component {
public:
    // Takes the pickup `name` from the pool and lets it fall from `position`, drifting to where the ship can reach it.
    static ItemControl& Drop(engine::Name name, engine::Vec3 position);

    void Bind(engine::Binder& bind) override;
    void PlayScale();
    void DeActiveObj();

    engine::Vec3 _target{0};

private:
    enum class Kind { power, super, silverBox, goldenBox };

    void OnEnabled() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Steer();
    void Grant();

    float _speed = 0;
    float _spValue = 0;  // the speed in use, which the magnet raises
    Kind _checkItem = Kind::power;
    engine::Ref<engine::Animator> _ani;
    bool vanishDue_ = false;  // the battle is won, and PlayScale is on its way
};
