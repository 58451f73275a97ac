#pragma once

#include "engine/engine.h"

class EnemyBase;
namespace engine {
class Line;
}

// A unit's laser: quiet, charging, then a beam along its object's up, over and over while that object is active.
class LazerEnemy : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    bool lit() const { return _effect->active(); }  // charging or burning

private:
    void OnEnabled() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    engine::Routine Create();
    engine::Routine DeActive();
    void Aim();
    void Set(float y);
    engine::Tween& TweenWidth(float from, float to);
    void Burn();

    engine::Ref<EnemyBase> _base;
    engine::Ref<engine::Object> _origin;
    engine::Ref<engine::Object> _endObj;
    engine::Ref<engine::Object> _laser;   // shown with the beam
    engine::Ref<engine::Object> _effect;  // shown with the charge and the beam
    engine::Ref<engine::Line> _line;
    engine::Ref<engine::Line> _lineMin;  // the beam's core, of constant width
    engine::Ref<engine::Collider> _box;
    bool CheckPlayer = false;  // turns to the ship before each charge
    double _time = 0;          // of the last damage dealt
};
