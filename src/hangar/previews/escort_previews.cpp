/*
 * Turns the stage that Showcase has reached into shots or a beam on the wing gun and sidekick
 * cards. In each frame inside the gate an EscortPreview copies the stage's level into its escort
 * and then calls the virtual Shoot, which some cards replace to pick another kind of shot. A
 * BeamPreview starts its pulse once per activation instead, and from then on only shows or hides
 * the beam's line.
 */
#include "hangar/previews/escort_previews.h"

#include <utility>

#include "arsenal/escorts/escort_beam.h"
#include "arsenal/escorts/sidekicks.h"
#include "arsenal/escorts/wing_guns.h"
#include "engine/engine.h"
#include "engine/render/ribbons/line.h"

using namespace engine;

ENGINE_COMPONENT(Minigun1Main);
ENGINE_COMPONENT(Minigun2Main);
ENGINE_COMPONENT(Minigun3Main);
ENGINE_COMPONENT(Minigun4Main);
ENGINE_COMPONENT(Minigun5Menu);
ENGINE_COMPONENT(Minigun6Menu);
ENGINE_COMPONENT(Minigun7Menu);
ENGINE_COMPONENT(Sidekick1Menu);
ENGINE_COMPONENT(Sidekick2Menu);
ENGINE_COMPONENT(Sidekick3Menu);
ENGINE_COMPONENT(Sidekick4Menu);
ENGINE_COMPONENT(Sidekick5Menu);
ENGINE_COMPONENT(Sidekick6Menu);

namespace {

constexpr float kWideGate = 3.5f;
constexpr float kNarrowGate = 0.75f;
constexpr float kBeamGate = 0.5f;

constexpr int kHighLevel = 7;
constexpr float kPelletLifeSeconds = 0.25f;
constexpr int kShellFragments = 5;
constexpr float kSidekickBeamSeconds = 2.5f;
constexpr float kSidekickBeamRestSeconds = 0.5f;

}  // namespace

EscortPreview::EscortPreview(int lowLevel, int middleLevel, float gate)
    : Showcase({.lowLevel = lowLevel, .middleLevel = middleLevel, .gate = gate, .waitsFirst = false}) {}

void EscortPreview::Bind(Binder& bind) {
    Showcase::Bind(bind);
    bind.Read(".", _escort);
}

void EscortPreview::OnEnabled() {
    _escort->RecallShots();  // hiding the card has ended their routines, so some would never leave
    _escort->Rearm();
    Showcase::OnEnabled();
}

// The level is written again before each shot, so a change of stage reaches the escort without any
// further signal.
void EscortPreview::Fire() {
    _escort->_lvBullet = CountItemBullet;
    Shoot();
}

void EscortPreview::Shoot() { _escort->Fire(isSuper); }

// Change() has just set the middle level 4; this raises it to 7 until the next low stage puts it
// back to 0.
void LevelsOnlyPreview::BeginSuper() { CountItemBullet = kHighLevel; }

// isSuper is true during the third stage here too, so false is passed outright to keep the gun out
// of super mode.
void LevelsOnlyPreview::Shoot() { _escort->Fire(false); }

void Minigun1Main::Shoot() { object().Get<MiniGun2Control>().FirePellets(false, kPelletLifeSeconds); }

void Minigun7Menu::Bind(Binder& bind) {
    EscortPreview::Bind(bind);
    bind.Optional("_checkRight", _checkRight);
}

void Minigun7Menu::OnEnabled() {
    // Handed over at each activation and before the base call, so that the gun has its side before
    // the first shot.
    object().Get<Minigun7>()._checkLeft = _checkRight;
    EscortPreview::OnEnabled();
}

Sidekick1Menu::Sidekick1Menu() : EscortPreview(0, 4, kWideGate) {}
Sidekick2Menu::Sidekick2Menu() : EscortPreview(0, 5, kWideGate) {}
Sidekick3Menu::Sidekick3Menu() : EscortPreview(0, 5, kWideGate) {}
Sidekick5Menu::Sidekick5Menu() : EscortPreview(0, 4, kNarrowGate) {}
Sidekick6Menu::Sidekick6Menu() : EscortPreview(0, 4, kNarrowGate) {}

void Sidekick1Menu::Shoot() { object().Get<SlotMinigun1Control>().FireShells(isSuper, kShellFragments); }

void Sidekick2Menu::Shoot() { object().Get<SlotMinigun2Control>().FireOneShot(isSuper); }

// Runs in each frame outside the gate, not just once on leaving it.
void Sidekick5Menu::Rest() { _escort->RecallShots(); }

// Both levels are 0 because a beam card never reads CountItemBullet.
BeamPreview::BeamPreview(float holdSeconds, float restSeconds, float gate)
    : Showcase({.lowLevel = 0, .middleLevel = 0, .gate = gate, .waitsFirst = false}),
      _holdSeconds(holdSeconds),
      _restSeconds(restSeconds) {}

void BeamPreview::Bind(Binder& bind) {
    Showcase::Bind(bind);
    bind.Required("_beam", _beam);
}

void BeamPreview::OnEnabled() {
    // If the flag stayed set from the last activation, Fire would never call Pulse again.
    _pulsing = false;
    Showcase::OnEnabled();
}

void BeamPreview::Fire() {
    _beam->_line->object().Show();
    // exchange returns the old value: the first call gets false and starts the pulse, later ones
    // get true and skip it. Rest leaves the flag alone, so coming back into the gate shows the
    // line without a second Pulse.
    if (!std::exchange(_pulsing, true)) _beam->Pulse(_holdSeconds, _restSeconds);
}

void BeamPreview::Rest() { _beam->_line->object().Hide(); }

// The gate is infinite, so the beam is not hidden at any finite x.
Minigun4Main::Minigun4Main() : BeamPreview(LaserMinigun4::kPulseSeconds, LaserMinigun4::kRestSeconds, kNoGate) {}

void Minigun4Main::BeginSuper() { _beam->Burn(LaserMinigun4::kShortestSuperSeconds); }

Sidekick4Menu::Sidekick4Menu() : BeamPreview(kSidekickBeamSeconds, kSidekickBeamRestSeconds, kBeamGate) {}
