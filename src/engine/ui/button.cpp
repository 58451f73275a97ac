#include "engine/ui/button.h"

#include "engine/data/binder.h"
#include "engine/scene/graphic.h"

namespace engine {

ENGINE_COMPONENT(Button);

namespace {

constexpr float kSlack = 20;  // pixels that a press may stray outside and still click
constexpr float kHoverDepth = -0.4f;
constexpr float kDepthPerFrame = 0.35f;
constexpr float kShrink = 0.08f;
constexpr float kMostShrinkPixels = 18;  // keeps wide buttons from lurching
constexpr float kHoverFlash = 0.1f;

}  // namespace

void Button::Bind(Binder& bind) {
    bind.Optional("onClick", onClick);
    bind.Optional("actOnPress", actOnPress);
    bind.Optional("feedback", feedback_);
}

void Button::OnPress(Vec2) {
    if (actOnPress)
        onClick.Run();
    else
        held_ = pushedIn_ = true;
}

void Button::OnDrag(Vec2 point) { pushedIn_ = held_ && StillOn(point); }

void Button::OnRelease(Vec2 point) {
    const bool clicked = held_ && StillOn(point);
    OnCancel();
    if (clicked) onClick.Run();
}

// A popup that has opened over the button during the press takes the click away.
bool Button::StillOn(Vec2 point) const {
    const Rect rect = object().rect();
    const Vec2 local = object().pose().Unapply({point, 0});
    if (!Rect{rect.min - kSlack, rect.max + kSlack}.Contains(local)) return false;
    const Widget* front = At(point);
    return front == nullptr || front == this || !front->object().IsInFrontOf(object());
}

void Button::OnDisabled() {
    Widget::OnDisabled();
    ShowDepth(0);
}

void Button::OnAnimate() {
    if (!feedback_ || actOnPress) return;
    const float restingDepth = hovered_ ? kHoverDepth : 0;
    ShowDepth(MoveTowards(depth_, pushedIn_ ? 1 : restingDepth, kDepthPerFrame));
}

void Button::ShowDepth(float depth) {
    if (depth == 0 && depth_ == 0) return;
    Object& body = object();
    // The look multiplies into whatever scale the game or an animator has given the object.
    if (depth_ == 0 || body.localScale() != shownScale_) restScale_ = body.localScale();
    depth_ = depth;
    const float factor = 1 - depth * std::min(kShrink, kMostShrinkPixels / std::max(body.size().x, 1.f));
    shownScale_ = restScale_ * Vec3(factor, factor, 1);
    body.SetLocalScale(shownScale_);
    if (Graphic* face = body.TryGet<Graphic>()) face->flash = kHoverFlash * std::max(depth / kHoverDepth, 0.f);
}

}  // namespace engine
