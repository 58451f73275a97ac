/*
 * Gives each ship card its stage plan and turns the current stage into calls on the ship's guns.
 * Showcase decides in each frame between Fire and Rest, and the cards read fireMode() at that
 * moment, so a new level or super mode takes effect with the next call. The super effects are tied
 * to the stages as well: reset on activation, played when super mode begins.
 */
#include "hangar/previews/ship_previews.h"

#include "engine/render/particles.h"

using namespace engine;

ENGINE_COMPONENT(Player1Menu);
ENGINE_COMPONENT(Player2Menu);
ENGINE_COMPONENT(Player3Menu);
ENGINE_COMPONENT(Player4Menu);
ENGINE_COMPONENT(Player5Menu);
ENGINE_COMPONENT(Player6Menu);
ENGINE_COMPONENT(LazerPlayerMenu);

namespace {

constexpr ThunderGuns::Row kThunderCardSuper{.mainFactor = 0.85f, .wingFactor = 0.4f, .rocketFactor = 0.7f};
constexpr int kThunderFewMissilesPower = 5;

}  // namespace

// The last argument is the damage in the card's fire mode. The gate differs widely: this card
// fires at any x, Player5Menu only while x is between -1 and 1.
Player1Menu::Player1Menu() : ArmedPreview({.lowLevel = 0, .middleLevel = 5, .gate = kNoGate, .waitsFirst = true}, 1) {}
Player2Menu::Player2Menu() : ArmedPreview({.lowLevel = 0, .middleLevel = 4, .gate = 4.5f, .waitsFirst = true}, 1) {}
Player3Menu::Player3Menu() : ArmedPreview({.lowLevel = 0, .middleLevel = 4, .gate = 4.5f, .waitsFirst = true}, 1) {}
Player4Menu::Player4Menu() : ArmedPreview({.lowLevel = 0, .middleLevel = 4, .gate = 4.5f, .waitsFirst = true}, 0) {}
Player5Menu::Player5Menu() : ArmedPreview({.lowLevel = 2, .middleLevel = 5, .gate = 1, .waitsFirst = false}, 0) {}
Player6Menu::Player6Menu() : ArmedPreview({.lowLevel = 2, .middleLevel = 5, .gate = 0.75f, .waitsFirst = false}, 0) {}

void ShipPreview::Bind(Binder& bind) {
    Showcase::Bind(bind);
    bind.Optional("_particalUltimate", _particalUltimate);
}

void ShipPreview::OnEnabled() {
    // A super stage cut short by hiding the card must not leave its effect on show when the card
    // returns in normal mode.
    for (const auto& effect : _particalUltimate) {
        effect->Stop();
        effect->Clear();
    }
    Showcase::OnEnabled();
}

void ShipPreview::BeginSuper() {
    for (const auto& effect : _particalUltimate) {
        // Set before Play, so that the effect is timed to the 3 seconds of the super stage.
        effect->duration = kStageSeconds;
        effect->Play();
    }
}

void Player2Menu::Bind(Binder& bind) {
    ArmedPreview::Bind(bind);
    bind.Required("_endPosition", _endPosition);
}

void Player2Menu::Fire() {
    // Works on a copy: applying the pose to _endPosition itself would move the points further in
    // each frame. The bolts get fresh world points before each Fire because the card may have
    // slid.
    HypersonicGuns::RestPoints inWorld = _endPosition;
    for (Vec3& point : inWorld) point = object().pose().Apply(point);
    _guns->ArmBolts(fireMode().attack, inWorld, nullptr);
    _guns->Fire(fireMode());
}

// The card shows every rocket from the start, and a calmer super mode than the battle's.
void Player3Menu::Fire() {
    ThunderGuns::Row row = isSuper ? kThunderCardSuper : ThunderGuns::RowFor(fireMode());
    row.allRockets = true;
    // False only when the mode's row is 5.
    row.allMissiles = fireMode().row() != kThunderFewMissilesPower;
    _guns->Fire(row, fireMode().attack);
}

void Player5Menu::Bind(Binder& bind) {
    ArmedPreview::Bind(bind);
    bind.Required("_lazerLeft", _lazerLeft);
    bind.Required("_lazerRight", _lazerRight);
}

void Player5Menu::Fire() {
    // The left beam stands for both, as they are started and hidden together. While it is active,
    // Init is not called again.
    if (!_guns->Fire(fireMode()) || _lazerLeft->object().activeSelf()) return;
    _lazerLeft->Init(*this);
    _lazerRight->Init(*this);
}

void Player5Menu::Rest() {
    for (const auto& laser : {_lazerLeft, _lazerRight})
        if (laser) laser->object().Hide();
}

void LazerPlayerMenu::Init(Player5Menu& pl) {
    // Must be set before anything asks ownerMode(), which reads the fire mode through it.
    _player = pl;
    Ignite();
}

void LazerPlayerMenu::OnFrame() {
    DrawUpright();
    KeepRhythm(true);
}
