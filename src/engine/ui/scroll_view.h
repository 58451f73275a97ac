#pragma once

#include "engine/ui/widget.h"

namespace engine {

// A window onto its child `content`, which is dragged, flung or wheeled along one axis, on real time. The game may
// move the content too; either way it stays within its ends.
class ScrollView final : public Widget {
public:
    void Bind(Binder& bind) override;

private:
    enum Axis { kHorizontal, kVertical };

    void OnCreated() override { object().clips = true; }
    void OnPress(Vec2 point) override;
    void OnDrag(Vec2 point) override;
    void OnRelease(Vec2) override { held_ = false; }
    void OnCancel() override;
    bool OnWheel(float notches) override;
    bool TakesOver(Vec2 travel) const override;
    void OnAnimate() override;

    float Along(Vec2 worldPoint) const;
    float offset() const;
    float WithinEnds(float wanted) const;
    void MoveContent(float step);

    Ref<Object> content_;
    Axis axis_ = kVertical;
    bool held_ = false;
    float grip_ = 0;      // where along the axis the pointer last was
    float velocity_ = 0;  // pixels a frame
    float leftAt_ = 0;    // the offset that this view last gave the content
};

}  // namespace engine
