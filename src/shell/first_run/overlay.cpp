/*
 * Runs the tutorial's overlay from steps read out of the data, and switches panels between their
 * first-run and later forms. ChangeButton finds a step by its id, lends the target's actions to
 * the overlay's button and fills the card; FollowTarget then lays button, frame, arrow and card
 * around the target, and does so again on each animation pass. Both depend on step_, which stays
 * null until the first ChangeButton.
 */
#include "shell/first_run/overlay.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "shell/localisation.h"
#include "shell/profile.h"

using namespace engine;

ENGINE_COMPONENT(TutControl);
ENGINE_COMPONENT(FirstRunSwitch);

namespace {

// Canvas pixels
constexpr float kMargin = 8;      // of light around the target
constexpr float kFrameGlow = 16;  // how far the frame's picture reaches beyond its line
constexpr float kCardGap = 150;   // between the target and the card: room for the arrow

constexpr float kUp = 0, kDown = 180;

void Place(Object& object, Vec2 centre, Vec2 size) {
    object.SetLocalPosition(centre.x, centre.y);
    object.SetSize(size);
}

}  // namespace

void TutControl::Step::Bind(Binder& bind) {
    where = bind.where();
    bind.Required("id", id);
    bind.Required("target", target);
    bind.Required("heading", heading);
    bind.Required("text", text);
    bind.Required("picture", picture);
    bind.Optional("points", points);
    bind.Optional("over", over);
    // Read through a local so that a missing value leaves arrow empty. A heading of 0 is a real
    // choice, up, and must differ from none.
    if (float degrees = 0; bind.Optional("arrow", degrees)) arrow = degrees;
    bind.Optional("arrowScale", arrowScale);
    if (float y = 0; bind.Optional("cardY", y)) cardY = y;
    bind.Optional("noticeAbove", noticeAbove);
}

void TutControl::Bind(Binder& bind) {
    bind.Records("step", steps_);
    bind.Required("_mainButton", _mainButton);
    bind.Required("_imgButton", _imgButton);
    bind.Required("_arrow", _arrow);
    bind.Required("_transEdit", _transEdit);
    bind.Required("_levelText", _levelText);
    bind.Required("_editText", _editText);
    bind.Required("_item", _item);
    bind.Required("_noticePlace", _noticePlace);
}

void TutControl::Advance() { ChangeButton(++Profile::_countTutorial); }

void TutControl::ChangeButton(int i) {
    const auto step = std::ranges::find(steps_, i, &Step::id);
    if (step == steps_.end()) throw DataError(Format("this tutorial has no step {}", i));
    // Points into steps_, so that list must not change once a step has been shown.
    step_ = &*step;

    _mainButton->onClick = step->target->onClick;
    _mainButton->actOnPress = step->target->actOnPress;
    _levelText->SetText(CustomLocalization::Get(step->heading));
    _editText->SetText(CustomLocalization::Get(step->text));
    _item->SetPicture(step->picture);
    _imgButton->SetActive(step->points);
    _arrow->SetActive(step->points);
    // Places everything before the card is shown, so that it does not appear at the last step's
    // place.
    FollowTarget();

    _transEdit->Hide();  // so that it pops in anew
    _transEdit->Show();
    object().Show();
    _noticePlace->SetActive(false);  // and is the last place shown, after those of the step's screen
    _noticePlace->SetActive(step->noticeAbove);
}

std::optional<TutControl::Pointing> TutControl::pointing() const {
    if (step_ == nullptr || !step_->points || !shown() || !step_->target) return std::nullopt;
    return Pointing{step_->target->object(), _mainButton->object(), *_arrow, step_->where, step_->over};
}

// The target's panel may still be popping in.
void TutControl::OnAnimate() {
    if (step_ != nullptr) FollowTarget();
}

void TutControl::FollowTarget() {
    const Rect bounds = step_->target->object().worldBounds();
    const Vec2 centre = bounds.centre() * kPixelsPerUnit;
    // The margin counts on both sides: a target of 100 by 60 gets a button of 116 by 76, and its
    // frame's picture is 148 by 108.
    const Vec2 size = bounds.size() * kPixelsPerUnit + 2 * kMargin;
    Place(_mainButton->object(), centre, size);
    Place(*_imgButton, centre, size + 2 * kFrameGlow);

    // The canvas has its origin in the middle and y runs upward. A target in the lower half gets
    // its arrow and card above it, any other below, which keeps the card towards the middle.
    const bool low = centre.y < 0;
    const float heading = step_->arrow.value_or(low ? kDown : kUp);
    // Steps back from the centre against the heading, to the near edge. With the centre at y -300,
    // a height of 76 and the arrow pointing down, the tip is at -262.
    const Vec2 tip = centre - Vec2(DirectionOf(heading)) * size / 2.f;
    _arrow->SetLocalPosition(tip.x, tip.y);
    _arrow->SetHeading(heading);
    _arrow->SetLocalScale(Vec3(step_->arrowScale, step_->arrowScale, 1));

    // Measured between centres, hence half of both heights. For that target and a card 200 high it
    // is 138 + 150 = 288, which puts the card at y -12.
    const float cardDistance = (size.y + _transEdit->size().y) / 2 + kCardGap;
    _transEdit->SetLocalPosition(0, step_->cardY.value_or(centre.y + (low ? cardDistance : -cardDistance)));
}

void FirstRunSwitch::Bind(Binder& bind) {
    bind.Optional("during", during_);
    bind.Optional("after", after_);
}

void FirstRunSwitch::OnEnabled() {
    // Asked only on enabling, so a panel that is open as the first run ends keeps its form until
    // it is next enabled.
    for (const Ref<Object>& part : during_) part->SetActive(Profile::IsFirstRun());
    for (const Ref<Object>& part : after_) part->SetActive(!Profile::IsFirstRun());
}
