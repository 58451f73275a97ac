/*
 * Runs the sidekicks, which roam below the ship and fire by level tables. Join ties one to its
 * ship and reads its level; without a ship OnFrame does nothing, and Fire has to be called from
 * outside. In battle each frame moves the sidekick first and then offers it a chance to fire,
 * which Overdue turns into a cadence for most kinds. The beam sidekick instead starts its beam
 * once, and aims it and deals its damage in every frame.
 */
#include "arsenal/escorts/sidekicks.h"

#include <algorithm>
#include <span>
#include <utility>

#include "arsenal/bullets/bullet_player_base.h"
#include "arsenal/escorts/escort_beam.h"
#include "arsenal/gunnery.h"
#include "arsenal/player_control.h"
#include "arsenal/targets.h"
#include "battle/game_manager.h"
#include "battle/my_pool.h"
#include "enemies/enemy_base.h"
#include "engine/core/format.h"

using namespace engine;

ENGINE_COMPONENT(SlotMinigun1Control);
ENGINE_COMPONENT(SlotMinigun2Control);
ENGINE_COMPONENT(SlotMinigun3Control);
ENGINE_COMPONENT(Sidekick4Control);
ENGINE_COMPONENT(Sidekick6Control);
ENGINE_COMPONENT(Sidekick7Control);

namespace {

constexpr Rect kRightCorner{{2.5f, -6}, {3, -4.5f}};
constexpr float kDockSeconds = 0.25f;

// What a sidekick fires from a level on. A table of them ends with the row of super mode.
struct Volley {
    int fromLevel;
    std::vector<int> muzzles;
    int fragments = 0;
};

// One above the highest level, so no normal volley can reach the super row.
constexpr int kSuperOnly = SlotMinigunBase::kLevels;
const Volley kShellVolleys[] = {
    {0, {2}, 5}, {3, {1, 3}, 5}, {6, {1, 3}, 7}, {9, {1, 2, 3}, 7}, {kSuperOnly, {0, 1, 3, 4}, 7}};
// From this level on, the shells of a normal volley deal this level's damage; those of super mode follow the level.
constexpr int kTopShellDamageLevel = 9;
const Volley kStraightVolleys[] = {{0, {0}}, {5, {1, 2}}, {10, {0, 1, 2}}, {kSuperOnly, {0, 1, 2}}};

// Finds the last row whose fromLevel is not above the level. Shells at level 4 stop before the row
// of 6 and so use the row of 3, with muzzles 1 and 3. The rows must rise by fromLevel and begin at
// 0, or a low level would have no row before it.
const Volley& VolleyOf(std::span<const Volley> table, int level, bool super) {
    return *std::prev(std::ranges::upper_bound(table, super ? kSuperOnly : level, {}, &Volley::fromLevel));
}

}  // namespace

void SlotMinigunBase::Bind(Binder& bind) {
    Escort::Bind(bind);
    bind.Required("_id", _id);
    bind.Required("_speed", _speed);
    bind.Required("_timeRate", _timeRate, kLevels);
    bind.Required("_damage", _damage, kLevels);
    bind.Optional("_nameBullet", _nameBullet);
    bind.Optional("_posAttack", _posAttack);
}

void SlotMinigunBase::Join(PlayerControl& player) {
    _instance = this;
    _player = player;
    _lvBullet = StoredLevel(Format("AttackSidekick{}", _id), kLevels);
}

void SlotMinigunBase::Rearm() { _timeAttack = Time::now(); }

void SlotMinigunBase::SuperMode() {
    _isSuper = true;
    Transform(true);
}

void SlotMinigunBase::EndSuperMode() {
    _isSuper = false;
    Transform(false);
}

void SlotMinigunBase::Dock() {
    // With no speed left, Roam cannot pull against the tween.
    _speed = 0;
    const Vec3 ship = _player->object().position();
    TweenPosition(object(), {ship.x, ship.y - 1, 0}, kDockSeconds).Then([this] {
        // Joined to the ship only on arrival, so that the ship's own movement does not carry it
        // during the tween.
        object().SetParent(&_player->object());
    });
}

void SlotMinigunBase::Hit() {
    MyPool::Create(_namePool, "EffSlotDie", object().position());
    object().Hide();
}

void SlotMinigunBase::OnFrame() {
    if (_player) DoUpdate();
}

void SlotMinigunBase::DoUpdate() {
    Roam();
    // While the game clock stands still there is no shot, though Roam, which steps by realDelta,
    // is still called.
    if (_player->acceptAttack && Time::delta() > 0) Fire(_isSuper);
}

void SlotMinigunBase::Roam() {
    const Vec3 at = MoveTowards(object().position(), _target, _speed * Time::realDelta());
    object().SetPosition(at);
    // It picks a new goal only once it has reached the old one, and only while the ship has isMove
    // set.
    if (!_player->isMove || at != _target) return;
    // The sides alternate: from x above 0 the next goal lies between -3 and -2.5, otherwise
    // between 2.5 and 3.
    _target.x = Random().Float(kRightCorner.min.x, kRightCorner.max.x) * (at.x > 0 ? -1.f : 1.f);
    _target.y = Random().Float(kRightCorner.min.y, kRightCorner.max.y);
}

// A true answer also books the next shot, so ask only when ready to fire. The interval counts from
// this frame and not from the missed moment, so a long frame costs time but brings no extra shots.
bool SlotMinigunBase::Overdue(bool super) {
    if (Time::now() <= _timeAttack + Time::kTolerance) return false;
    _timeAttack = Time::now() + Pick(_timeRate, super);
    return true;
}

void SlotMinigun1Control::Fire(bool super) { FireShells(super, VolleyOf(kShellVolleys, _lvBullet, super).fragments); }

void SlotMinigun1Control::FireShells(bool super, int countBullet) {
    if (!Overdue(super)) return;
    const float damage = At(_damage, super ? _lvBullet : std::min(_lvBullet, kTopShellDamageLevel));
    for (const int muzzle : VolleyOf(kShellVolleys, _lvBullet, super).muzzles)
        TakeBullet(_nameBullet).InitBulletSlot1(*At(_posAttack, muzzle), damage, countBullet);
}

void SlotMinigun2Control::Fire(bool super) {
    if (!Overdue(super)) return;
    for (const int muzzle : VolleyOf(kStraightVolleys, _lvBullet, super).muzzles)
        Shoot(_nameBullet, *At(_posAttack, muzzle), Pick(_damage));
}

// Shares its cadence with Fire, so calls to both in one interval still give one volley or one
// shot.
void SlotMinigun2Control::FireOneShot(bool super) {
    if (Overdue(super)) Shoot(_nameBullet, object(), Pick(_damage));
}

void SlotMinigun3Control::Bind(Binder& bind) {
    SlotMinigunBase::Bind(bind);
    bind.Required("_count", _count, kLevels);
    bind.Required("_timeWait", _timeWait, kLevels);
}

void SlotMinigun3Control::Fire(bool super) {
    if (Overdue(super)) Start(Burst(_nameBullet, _damage, _count, _timeWait, super));
}

void Sidekick4Control::Bind(Binder& bind) {
    SlotMinigunBase::Bind(bind);
    bind.Required("_beam", _beam);
    bind.Required("_timeDelay", _timeDelay, kLevels);
}

void Sidekick4Control::Fire(bool /*super*/) {
    // Fire comes in every frame, and a second Pulse would restart the beam before it could finish
    // its hold. Hold and rest are those of the level at that first call.
    if (!std::exchange(_checkFire, true)) _beam->Pulse(Pick(_timeRate), Pick(_timeDelay));
}

void Sidekick4Control::DoUpdate() {
    SlotMinigunBase::DoUpdate();
    if (GameManager::Instance->_checkWin) return _beam->object().Hide();

    Object* target = HoldTarget();
    // Without a target the beam points straight up from its start, to the height kBeamReach.
    _beam->_end->SetPosition(target != nullptr ? target->position() : Vec3(_beam->_start->position().x, kBeamReach, 0));
    // Damage waits for the width, so a beam that is just opening or nearly closed does not burn.
    if (target != nullptr && _beam->wide()) BurnTarget(*target, Pick(_damage));
}

Object* Sidekick4Control::HoldTarget() {
    if (ListedEnemies().empty()) return nullptr;
    // It stays with its target until that goes inactive, even if another enemy comes nearer.
    if (!_targetObj || !_targetObj->active()) _targetObj = NearestEnemy();
    return _targetObj.get();
}

Object* Sidekick4Control::NearestEnemy() const {
    Object* nearest = nullptr;
    // Starting from the reach leaves out enemies at or beyond it, so the result can be null
    // although enemies are listed.
    float best = kBeamReach;
    for (const auto& enemy : ListedEnemies()) {
        const float distance = glm::distance(object().position(), enemy->object().position());
        if (distance >= best) continue;
        best = distance;
        nearest = &enemy->object();
    }
    return nearest;
}

void Sidekick6Control::Fire(bool super) {
    if (Overdue(super)) Shoot(_nameBullet, object(), Pick(_damage));
}

void Sidekick7Control::DoUpdate() {
    // The base update roams as well, so this sidekick takes two steps a frame and covers up to
    // twice its _speed.
    Roam();
    SlotMinigunBase::DoUpdate();
}

void Sidekick7Control::Fire(bool super) {
    if (!Time::Reached(_timeAttack)) return;
    Shoot(_nameBullet, object(), Pick(_damage));
    // As in Overdue, super mode shortens or stretches only the interval, by the table's last
    // entry; the damage keeps to the level.
    _timeAttack = Time::now() + Pick(_timeRate, super);
}
