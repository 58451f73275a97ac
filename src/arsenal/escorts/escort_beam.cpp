/*
 * Switches a beam on and off by a routine that never ends by itself, and eases its width at each
 * switch. Pulse stores the rhythm and Burn enters it with a different first hold, so Pulse has to
 * come before Burn for the later rounds to have their times.
 */
#include "arsenal/escorts/escort_beam.h"

#include "engine/engine.h"
#include "engine/render/ribbons/line.h"

using namespace engine;

ENGINE_COMPONENT(EscortBeam);

namespace {

constexpr float kSwitchSeconds = 0.1f;
constexpr float kWide = 0.3f;

}  // namespace

void EscortBeam::Bind(Binder& bind) {
    bind.Required("_start", _start);
    bind.Required("_end", _end);
    bind.Required("_line", _line);
    bind.Required("_fullWidth", _fullWidth);
}

void EscortBeam::OnEnabled() {
    object().CancelTweens();
    _checkFire = false;
    _line->SetWidth(0);
    _end->Hide();
}

bool EscortBeam::wide() const { return _line->width() > kWide; }

void EscortBeam::Pulse(float holdSeconds, float restSeconds) {
    _holdSeconds = holdSeconds;
    _restSeconds = restSeconds;
    Burn(holdSeconds);
}

void EscortBeam::Burn(float seconds) {
    StopRoutines();
    Start(Action(seconds));
}

Routine EscortBeam::Action(float firstHoldSeconds) {
    // After Pulse(1, 2), a Burn(3) holds for 3 seconds, rests for 2, and then goes on with 1 and
    // 2.
    for (float hold = firstHoldSeconds;; hold = _holdSeconds) {
        Open();
        co_await Wait(hold);
        Close();
        co_await Wait(_restSeconds);
    }
}

void EscortBeam::Open() {
    _checkFire = true;
    _end->Show();
    // A beam that is already wide keeps its width, so a new Burn does not make it blink.
    TweenWidth(wide() ? _line->width() : 0, _fullWidth);
}

void EscortBeam::Close() {
    _checkFire = false;
    TweenWidth(_fullWidth, 0).Then([this] { _end->Hide(); });
}

Tween& EscortBeam::TweenWidth(float from, float to) {
    // A closing tween left running would work against the new width and then hide the end of a
    // beam that is on again.
    object().CancelTweens();
    return TweenValue(from, to, kSwitchSeconds, [this](float width) { _line->SetWidth(width); });
}
