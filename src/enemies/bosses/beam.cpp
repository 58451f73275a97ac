/*
 * Runs a laser from the moment it is switched on until it switches itself off. OnEnabled clears
 * the last run, slides the far end down and starts Burn, which times the warning, the burn and the
 * fade, while OnFrame keeps the line stretched between its two end objects. The collider is on
 * only from 1.5 to 3.5 seconds after the start, and only then can the beam hurt the ship.
 */
#include "enemies/bosses/beam.h"

#include "enemies/hostile.h"
#include "engine/render/ribbons/line.h"

using namespace engine;

ENGINE_COMPONENT(UltimateBoss2);

namespace {

constexpr float kEndY = -10;
constexpr float kReachSeconds = 0.15f;
constexpr float kWarningSeconds = 1.5f;
constexpr float kBurnSeconds = 2;
constexpr float kWidth = 1.2f;
constexpr float kWidthSeconds = 0.1f;
constexpr float kBeamDamage = 1000;

}  // namespace

void UltimateBoss2::Bind(Binder& bind) {
    bind.Required("_origin", _origin);
    bind.Required("_endObj", _endObj);
    bind.Required("_laser", _laser);
    bind.Required("_parent", _parent);
    bind.Required("_line", _line);
    bind.Required("_box", _box);
}

void UltimateBoss2::OnEnabled() {
    // The last run may have been cut off midway, so its routine and tweens, the laser and the
    // collider are all reset.
    StopRoutines();
    object().CancelTweens();
    _laser->Hide();
    _box->SetEnabled(false);
    Start(Burn());
    TweenValue(_origin->position().y, kEndY, kReachSeconds, [this](float y) {
        _endObj->SetPosition({object().position().x, y, 0});
    });
}

Routine UltimateBoss2::Burn() {
    co_await Wait(kWarningSeconds);
    _laser->Show();
    TweenWidth(0, kWidth);
    _box->SetEnabled(true);

    co_await Wait(kBurnSeconds);
    // The collider goes first, so that the narrowing beam no longer hurts. _parent goes last, once
    // the width has reached 0.
    _box->SetEnabled(false);
    TweenWidth(kWidth, 0).Then([this] {
        _laser->Hide();
        _parent->Hide();
    });
}

Tween& UltimateBoss2::TweenWidth(float from, float to) {
    // Sets the width at once, or the line could show for a frame at its old width.
    _line->SetWidth(from);
    return TweenValue(from, to, kWidthSeconds, [this](float width) { _line->SetWidth(width); });
}

void UltimateBoss2::OnFrame() {
    _line->SetPoint(0, _origin->position());
    _line->SetPoint(1, _endObj->position());
}

void UltimateBoss2::OnTriggerEnter(Collider& other) {
    if (other.tag() == kShipTag) HurtShip(kBeamDamage);
}
