#pragma once

#include "engine/engine.h"
#include "engine/physics/collider.h"

// A black hole: it drifts to its target, waits there long enough to be fled from, and blows up.
class UltimateBoss3 : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Vec3 target, float speed);
    // Init with a random target within `area`.
    void ThrowInto(engine::Rect area, float speed);

private:
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Countdown();
    void ShowBlast(bool blasting);

    engine::Ref<engine::Object> _blackHole;
    engine::Ref<engine::Object> _fire;
    engine::Ref<engine::CircleCollider> _box;
    engine::Vec3 _target{0};
    float _speed = 0;
    bool _check = false;  // the countdown has begun
};
