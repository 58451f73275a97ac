#pragma once

#include "engine/scene/component.h"

namespace engine {
class Line;
}

// The look and the rhythm of an escort's beam. Its owner aims it and deals its damage.
class EscortBeam final : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    void Pulse(float holdSeconds, float restSeconds);  // on and off for good, from now
    void Burn(float seconds);                          // without a break; then a rest, and the pulses again

    bool live() const { return _checkFire; }
    bool wide() const;  // at or near its full width

    engine::Ref<engine::Object> _start;
    engine::Ref<engine::Object> _end;  // carries the sparks, and is hidden while the beam is off
    engine::Ref<engine::Line> _line;

private:
    void OnEnabled() override;
    engine::Routine Action(float firstHoldSeconds);
    void Open();
    void Close();
    engine::Tween& TweenWidth(float from, float to);

    float _fullWidth = 0;
    float _holdSeconds = 0;
    float _restSeconds = 0;
    bool _checkFire = false;
};
