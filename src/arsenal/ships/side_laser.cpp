/*
 * Runs a beam with two routines, one that pulses it and one that burns for the length of super
 * mode and then hides the beam or returns to pulsing. KeepRhythm, called on each update, starts a
 * routine only while its flag is clear. Init has to come before the first update, since each
 * update reads the player it stores.
 */
#include "arsenal/ships/side_laser.h"

#include "arsenal/player_control.h"
#include "arsenal/targets.h"
#include "engine/engine.h"
#include "engine/render/ribbons/line.h"

using namespace engine;

ENGINE_COMPONENT(LazerPlayer5);

namespace {

constexpr float kSwitchSeconds = 0.1f;
constexpr double kRestSeconds = 1;
const Name kPulses = "Action";

}  // namespace

void SideBeam::Bind(Binder& bind) {
    bind.Required("_start", _start);
    bind.Required("_end", _end);
    bind.Required("_line", _line);
    bind.Required("_sizeLazer", _sizeLazer);
    bind.Required("_timeFire", _timeFire);
    bind.Required("_lvToActive", _lvToActive);
}

void SideBeam::Ignite() {
    object().Show();
    // An old pulse or width tween left running would change the beam again after this reset.
    StopRoutines();
    object().CancelTweens();
    _line->SetWidth(0);
    _checkFire = _check = _checkSuper = false;
}

void SideBeam::FadeOut() {
    // The flags stay as they were: a beam that was pulsing still has _check set, so KeepRhythm
    // starts no new pulses.
    StopRoutines();
    Switch(false);
}

// mayPulse holds back only the start of the pulses; running pulses and the super beam do not
// depend on it.
void SideBeam::KeepRhythm(bool mayPulse) {
    if (!ownerMode().super) {
        if (mayPulse && !_check && !_checkSuper) BeginPulses();
    } else if (!_checkSuper) {
        _checkSuper = true;
        Start(Super());
    }
}

void SideBeam::BeginPulses() {
    _check = true;
    Start(Action(), kPulses);
}

Routine SideBeam::Action() {
    for (;;) {
        Switch(true);
        co_await Wait(_timeFire);
        Switch(false);
        co_await Wait(kRestSeconds);
    }
}

Routine SideBeam::Super() {
    // Left running, the pulses would switch the beam off in the middle of the super beam.
    StopRoutine(kPulses);
    Switch(true);
    co_await Wait(superSeconds());
    Switch(false);
    // Gives the width tween time to reach 0 before DoDisable may hide the object.
    co_await Wait(kSwitchSeconds);
    DoDisable();
}

void SideBeam::DoDisable() {
    _checkSuper = _check = false;
    if (ownerMode().power < _lvToActive)
        object().Hide();
    else
        BeginPulses();
}

void SideBeam::Switch(bool live) {
    _checkFire = live;
    object().CancelTweens();
    // Starts from the present width, so a switch halfway through a fade makes no jump. _checkFire
    // has changed already, before the width follows.
    TweenValue(width(), live ? _sizeLazer : 0, kSwitchSeconds, [this](float now) { _line->SetWidth(now); });
}

float SideBeam::width() const { return _line->width(); }

void SideBeam::DrawUpright() {
    const Vec3 start = _start->position();
    const Vec3 end{start.x, _end->position().y, _end->position().z};
    _end->SetPosition(end);
    _line->SetPoint(0, end);
    _line->SetPoint(1, start);
}

void LazerPlayerBase::Bind(Binder& bind) {
    SideBeam::Bind(bind);
    bind.Required("_sizeBox", _sizeBox);
    bind.Required("_layer", _layer);
}

void LazerPlayerBase::Init(float damage, PlayerControl& pl) {
    _player = pl;
    _damage = damage;
    Ignite();
}

FireMode LazerPlayerBase::ownerMode() const { return _player->fireMode(); }

float LazerPlayerBase::superSeconds() const { return _player->_timeUltimate; }

void LazerPlayerBase::DoUpdate() {
    KeepRhythm(_player->acceptAttack);
    // A dark beam casts nothing, so its end goes out to the full reach and no target is burnt.
    const auto hit = _checkFire ? BoxCast(_start->position(), _sizeBox, object().heading(), {0, 1}, kBeamReach, _layer)
                                : std::nullopt;
    if (!hit) return _end->SetLocalPosition({0, kBeamReach, 0});
    _end->SetPosition(Vec3(hit->point, 0));
    DoOnTrigger(*hit->collider);
}

void LazerPlayerBase::DoOnTrigger(Collider& other) { BurnTarget(other.object(), _damage); }

void LazerPlayer5::DoUpdate() {
    LazerPlayerBase::DoUpdate();
    // Has to follow the base update, which has just moved _end to the hit point or the full reach.
    DrawUpright();
}
