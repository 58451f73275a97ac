#pragma once

#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace engine {
class Line;
}

// A boss's laser. Once switched on it warns, burns straight down the screen and switches itself off again.
class UltimateBoss2 : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Burn();
    engine::Tween& TweenWidth(float from, float to);

    engine::Ref<engine::Object> _origin;
    engine::Ref<engine::Object> _endObj;
    engine::Ref<engine::Object> _laser;   // shown while the beam burns
    engine::Ref<engine::Object> _parent;  // switched off when it is over
    engine::Ref<engine::Line> _line;
    engine::Ref<engine::BoxCollider> _box;
};
