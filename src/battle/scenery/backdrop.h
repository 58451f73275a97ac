#pragma once

#include <limits>

#include "engine/scene/component.h"

// A background layer that scrolls down, wraps, and shifts sideways against its parent.
class bgPosXControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnFirstFrame() override { OriPos = object().localPosition().x; }
    void OnPhysicsStep() override;

    float speed = 0;  // parallax factor: 1 undoes the parent's shift
    float OriPos = 0;
    float _speedBG = 0;  // units a second
    float _limitY = 0;
    float _limitX = 0;
    engine::Vec3 _pos{0};
};

// A decoration that drifts, and starts again once it is past its lower or its left bound.
class ItemInBox : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnFrame() override;

    float _speedX = 0;
    float _speedY = 0;
    float _limitX = std::numeric_limits<float>::lowest();
    float _limitY = std::numeric_limits<float>::lowest();
    engine::Vec3 _posResstart{0};
};
