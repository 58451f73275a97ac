/*
 * Moves the wing guns along with the ship and runs their fire patterns. Once Init has tied a gun
 * to its player and side, OnFrame leads through DoUpdate to Follow and, while the ship accepts
 * attacks, to Fire with the ship's current super state. Fire is called on every such frame, so the
 * guns hold themselves back: by TimeAttack on the game clock or, for the beam, by flags. Pick
 * chooses counts and intervals by level and super mode.
 */
#include "arsenal/escorts/wing_guns.h"

#include <utility>

#include "arsenal/bullets/wing_gun_bullets.h"
#include "arsenal/escorts/escort_beam.h"
#include "arsenal/gunnery.h"
#include "arsenal/player_control.h"
#include "arsenal/targets.h"
#include "engine/core/format.h"
#include "engine/engine.h"
#include "engine/services.h"

using namespace engine;

ENGINE_COMPONENT(RocketPlControl);
ENGINE_COMPONENT(MiniGun2Control);
ENGINE_COMPONENT(MiniGun3Control);
ENGINE_COMPONENT(LaserMinigun4);
ENGINE_COMPONENT(MiniGun5Control);
ENGINE_COMPONENT(Minigun6Control);
ENGINE_COMPONENT(Minigun7);

namespace {

// With a still anchor 1 unit away, 0.75 is left after one frame and about 0.32 after four.
constexpr float kFollowShare = 0.25f;  // of the way to the anchor, each frame

// Salvo waits this long after the last rocket too, so four rockets take 0.6 seconds, or 0.4 in
// super mode.
constexpr float kRocketGap = 0.15f;
constexpr float kSuperRocketGap = 0.1f;

// By level, then for super mode.
const std::vector<int> kPellets{2, 3, 3, 2, 4, 4, 4, 5, 5, 5, 5};
const std::vector<float> kPelletLife{0.25f, 0.275f, 0.275f, 0.3f, 0.325f, 0.325f, 0.35f, 0.35f, 0.4f, 0.4f, 0.75f};
// The ten levels take indices 0 to 9 and super mode the last entry: level 3 fires 2 shots, super
// mode 4.
const std::vector<int> kCurvingShots{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4};

constexpr int kUltimateLevels = 21;
constexpr float kSuperSecondsPerUltimateLevel = 0.5f;

}  // namespace

void MinigunBase::Bind(Binder& bind) {
    Escort::Bind(bind);
    bind.Required("_id", _id);
    bind.Required("_damge", _damge, kLevels);
}

// Any angle but 0 makes this a left gun. Both sides start from the left anchor, the right one with
// x negated, so the gun begins near its place and Follow has little to catch up.
void MinigunBase::Init(float Angle, PlayerControl& player) {
    _anim->object().SetAngles({0, Angle, 0});
    playerControl = player;
    _checkLeft = Angle != 0;
    _lvBullet = StoredLevel(Format("AttackMinigun{}", _id), kLevels);
    object().SetPosition(player._posMinigunLeft->position() * Vec3(_checkLeft ? 1 : -1, 1, 1));
}

// Starts the schedule at the present. From its initial 0, DueOnGrid would add one interval per
// call and fire on frame after frame until it caught up with the clock.
void MinigunBase::Rearm() { TimeAttack = Time::now(); }

// A frame in which game time stands still neither moves the gun nor fires it.
void MinigunBase::OnFrame() {
    if (playerControl && Time::delta() > 0) DoUpdate();
}

void MinigunBase::DoUpdate() {
    Follow();
    if (playerControl->acceptAttack) Fire(playerControl->isSuper);
}

void MinigunBase::Follow() {
    const Object& anchor = _checkLeft ? *playerControl->_posMinigunLeft : *playerControl->_posMinigunRight;
    object().Move((anchor.position() - object().position()) * kFollowShare);
}

bool MinigunBase::Due() const { return Time::Reached(TimeAttack); }

bool MinigunBase::DueOnGrid(float interval) {
    if (!Due()) return false;
    // Counts from the planned time and not from now: a volley due at 10.0 but fired at 10.02 with
    // an interval of 0.5 leaves the next at 10.5.
    TimeAttack += interval;
    return true;
}

void RocketPlControl::Bind(Binder& bind) {
    MinigunBase::Bind(bind);
    bind.Required("BlRoc", BlRoc);
    bind.Required("PosFire", PosFire, 1);
    bind.Required("TimeRate", TimeRate, kLevels);
    bind.Required("_count", _count, kLevels);
}

void RocketPlControl::Fire(bool super) {
    // Due stays true for the whole salvo, as TimeAttack moves on at its end; _check is what keeps
    // a second salvo from starting meanwhile.
    if (!_check && Due()) Start(Salvo(super));
}

// The super state is fixed when the salvo starts, so a change halfway alters neither its count,
// its gaps nor the pause after it.
Routine RocketPlControl::Salvo(bool super) {
    _check = true;
    for (int rocket = 0; rocket < Pick(_count, super); ++rocket) {
        Shoot(BlRoc, *At(PosFire, Random().Int(0, static_cast<int>(PosFire.size()))), Pick(_damge));
        co_await Wait(super ? kSuperRocketGap : kRocketGap);
    }
    TimeAttack = Time::now() + Pick(TimeRate, super);
    _check = false;
}

void MiniGun2Control::Bind(Binder& bind) {
    MinigunBase::Bind(bind);
    bind.Required("BlName", BlName);
    bind.Required("PosFire", PosFire);
    bind.Required("TimeRate", TimeRate, kLevels);
}

void MiniGun2Control::Fire(bool super) { FirePellets(super, Pick(kPelletLife, super)); }

void MiniGun2Control::FirePellets(bool super, float lifeSeconds) {
    if (!Due()) return;
    // Counts from now, unlike DueOnGrid, so a late volley pushes back those after it.
    TimeAttack = Time::now() + Pick(TimeRate, super);
    for (int pellet = 0; pellet < Pick(kPellets, super); ++pellet)
        TakeBullet(BlName).InitMiniGun2(*PosFire, Pick(_damge), lifeSeconds);
}

void MiniGun3Control::Bind(Binder& bind) {
    MinigunBase::Bind(bind);
    bind.Required("nameBl", nameBl);
    bind.Required("_waitTurn", _waitTurn, kLevels);
    bind.Required("TimeRate", TimeRate, kLevels);
    bind.Required("_count", _count, kLevels);
}

void MiniGun3Control::Fire(bool super) {
    // The grid times the starts of bursts; nothing here waits for the last burst to end.
    if (DueOnGrid(Pick(_waitTurn, super))) Start(Burst(nameBl, _damge, _count, TimeRate, super));
}

void LaserMinigun4::Bind(Binder& bind) {
    MinigunBase::Bind(bind);
    bind.Required("_beam", _beam);
    bind.Required("_size", _size);
    bind.Required("_layer", _layer);
}

// The gun moves first, so that Strike casts from this frame's position. Strike also runs while the
// ship may not fire, which keeps the beam's end up to date.
void LaserMinigun4::DoUpdate() {
    MinigunBase::DoUpdate();
    Strike();
}

void LaserMinigun4::Fire(bool super) {
    // Both flags are set by the very call that tests them, so later frames neither restart the
    // pulses nor spend the super beam again.
    if (!std::exchange(_check, true)) _beam->Pulse(kPulseSeconds, kRestSeconds);
    if (!super || std::exchange(_checkSuper, true)) return;
    const int ultimate = StoredLevel(Format("Ultimate{}", Prefs().GetInt("IdPlayer")), kUltimateLevels);
    // Ultimate levels run from 0 to 20, so the burn lasts from 4 seconds to 4 + 20 * 0.5 = 14.
    _beam->Burn(kShortestSuperSeconds + static_cast<float>(ultimate) * kSuperSecondsPerUltimateLevel);
}

// Casts a box along the gun's heading while the beam is live. With no hit, or a beam at rest, the
// end returns to full reach in local space; with a hit it goes to the hit point in world space,
// and the target is burnt on that frame.
void LaserMinigun4::Strike() {
    const auto hit = _beam->live()
                         ? BoxCast(_beam->_start->position(), _size, object().heading(), {0, 1}, kBeamReach, _layer)
                         : std::nullopt;
    if (!hit) return _beam->_end->SetLocalPosition({0, kBeamReach, 0});
    _beam->_end->SetPosition(Vec3(hit->point, 0));
    BurnTarget(hit->object(), Pick(_damge));
}

void Minigun6Control::Bind(Binder& bind) {
    MinigunBase::Bind(bind);
    bind.Required("nameBl", nameBl);
    bind.Required("_waitTurn", _waitTurn, kLevels);
}

// Final, so that the derived guns keep this cadence and change no more than Volley.
void Minigun6Control::Fire(bool super) {
    if (DueOnGrid(Pick(_waitTurn, super))) Volley(super);
}

void Minigun6Control::Volley(bool /*super*/) { Shoot(nameBl, object(), Pick(_damge)); }

void MiniGun5Control::Bind(Binder& bind) {
    Minigun6Control::Bind(bind);
    bind.Required("_rot3", _rot3);
    bind.Required("_rot4", _rot4);
    bind.Required("_rot5", _rot5);
    bind.Required("_rot6", _rot6);
}

// Levels 0 and 1 use _rot3, 2 to 4 _rot4, 5 and 6 _rot5, and 7 upwards _rot6, as does super mode
// at any level.
const std::vector<float>& MiniGun5Control::Fan(bool super) const {
    if (super || _lvBullet >= 7) return _rot6;
    if (_lvBullet >= 5) return _rot5;
    return _lvBullet >= 2 ? _rot4 : _rot3;
}

void MiniGun5Control::Volley(bool super) {
    // The heading is set after Shoot has sent the bullet off, so it replaces whatever angle the
    // bullet had.
    for (const float heading : Fan(super)) Shoot(nameBl, object(), Pick(_damge)).object().SetAngles({0, 0, heading});
}

void Minigun7::Bind(Binder& bind) {
    Minigun6Control::Bind(bind);
    bind.Required("_posAttackLeft", _posAttackLeft);
    bind.Required("_posAttackRight", _posAttackRight);
    bind.Optional("_idPlus", _idPlus);
}

void Minigun7::Volley(bool super) {
    // A left gun aims at the right point and a right gun at the left one.
    Object& target = _checkLeft ? *_posAttackRight : *_posAttackLeft;
    for (int i = 0; i < Pick(kCurvingShots, super); ++i) {
        auto& shot = TakeBullet(nameBl).object().Get<BlMinigun7>();
        // With _idPlus at 1, a volley of three is numbered 1, 2 and 3.
        shot.id = _idPlus + static_cast<float>(i);
        shot.Init(object(), Pick(_damge), &target);
    }
}
