#pragma once

#include "engine/data/action.h"
#include "engine/ui/widget.h"

namespace engine {

// Runs its actions when a press that began on it is released on it.
class Button final : public Widget {
public:
    void Bind(Binder& bind) override;

    // Assign another button's list to share it, or a new Actions to replace it.
    Actions onClick;
    bool actOnPress = false;  // acts at once, and lets the press go on as a touch

private:
    void OnPress(Vec2 point) override;
    void OnDrag(Vec2 point) override;
    void OnRelease(Vec2 point) override;
    void OnCancel() override { held_ = pushedIn_ = false; }
    void OnHover(bool over) override { hovered_ = over; }
    bool PassesPressOn() const override { return actOnPress; }
    void OnDisabled() override;
    void OnAnimate() override;

    bool StillOn(Vec2 point) const;
    void ShowDepth(float depth);

    bool feedback_ = true;
    bool held_ = false;
    bool pushedIn_ = false;
    bool hovered_ = false;
    float depth_ = 0;  // 1 is pushed in; below 0 it rises to meet the pointer
    Vec3 restScale_{1};
    Vec3 shownScale_{1};
};

}  // namespace engine
