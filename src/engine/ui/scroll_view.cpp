/*
 * Moves the content by pointer steps while a press holds it, and by a decaying velocity_ once it
 * is let go or wheeled. Every move goes through MoveContent, which clamps it and notes the result
 * in leftAt_. OnAnimate compares that note with the actual offset to tell whether something else
 * has moved the content since.
 */
#include "engine/ui/scroll_view.h"

#include "engine/data/binder.h"

namespace engine {

ENGINE_COMPONENT(ScrollView);

namespace {

constexpr float kDragThreshold = 14 / kPixelsPerUnit;
constexpr float kSpeedKept = 0.93f;  // from one frame of coasting to the next
constexpr float kRestSpeed = 0.3f;
constexpr float kCatchSpeed = 8;  // a press on a list that is faster than this only stops it
constexpr float kPixelsPerNotch = 140;

}  // namespace

void ScrollView::Bind(Binder& bind) {
    bind.Required("content", content_);
    bind.Choice("axis", axis_, {"horizontal", "vertical"});
}

bool ScrollView::TakesOver(Vec2 travel) const {
    const float along = std::abs(travel[axis_]);
    const float across = std::abs(travel[1 - axis_]);
    // The speed test counts only until OnPress, which sets velocity_ to 0.
    return std::abs(velocity_) > kCatchSpeed || (along > kDragThreshold && along >= across);
}

void ScrollView::OnPress(Vec2 point) {
    held_ = true;
    grip_ = Along(point);
    velocity_ = 0;
}

void ScrollView::OnDrag(Vec2 point) {
    const float step = Along(point) - grip_;
    grip_ += step;
    // Averages out uneven steps: from rest, two steps of 10 give 5 and then 7.5.
    velocity_ = Lerp(velocity_, step, 0.5f);
    MoveContent(step);
}

void ScrollView::OnCancel() {
    held_ = false;
    velocity_ = 0;
}

bool ScrollView::OnWheel(float notches) {
    const float towardsStart = axis_ == kVertical ? -1 : 1;
    // The factor makes the whole glide about kPixelsPerNotch long: one notch adds 140 * 0.07 =
    // 9.8, and 9.8 / (1 - 0.93) = 140, less the little that kRestSpeed cuts off.
    velocity_ += towardsStart * notches * kPixelsPerNotch * (1 - kSpeedKept);
    // Otherwise OnAnimate could take an earlier move by the game for a new one and drop the speed
    // just added.
    leftAt_ = offset();
    return true;
}

void ScrollView::OnAnimate() {
    if (held_) return;
    const bool movedByGame = offset() != leftAt_;
    if (movedByGame || std::abs(velocity_) < kRestSpeed) velocity_ = 0;
    // Runs at zero speed too, which brings content that the game has moved back within its ends.
    MoveContent(velocity_);
    velocity_ *= kSpeedKept;
}

float ScrollView::Along(Vec2 worldPoint) const { return object().pose().Unapply({worldPoint, 0})[axis_]; }

float ScrollView::offset() const { return content_->localPosition()[axis_]; }

// Content that is shorter than the view rests at its top or left.
float ScrollView::WithinEnds(float wanted) const {
    const Rect view = object().rect();
    const Vec2 anchor = view.min + content_->anchor() * view.size();
    const Vec2 scale = content_->localScale();
    // At lowest the far edges of view and content meet, at highest the near ones. For a view from
    // 0 to 100 with anchor 0 and scale 1, content from 0 to 300 may lie between -200 and 0.
    // Content from 0 to 60 gives 40 and 0, which are crossed, and std::clamp must not be given
    // such bounds.
    const float lowest = (view.max - anchor - content_->rect().max * scale)[axis_];
    const float highest = (view.min - anchor - content_->rect().min * scale)[axis_];
    if (lowest > highest) return axis_ == kVertical ? lowest : highest;
    return std::clamp(wanted, lowest, highest);
}

void ScrollView::MoveContent(float step) {
    const float wanted = offset() + step;
    leftAt_ = WithinEnds(wanted);
    // Hitting an end stops the glide, so no speed is left pushing against it.
    if (leftAt_ != wanted) velocity_ = 0;
    if (leftAt_ == offset()) return;
    Vec3 position = content_->localPosition();
    position[axis_] = leftAt_;
    content_->SetLocalPosition(position);
}

}  // namespace engine
