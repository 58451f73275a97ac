/*
 * Runs the player's ship through a battle: it flies in, follows the finger, takes items and
 * damage, and ends in a death or a win show. Enabling it clears the flags and starts the fly-in;
 * EnableTouch then opens movement and fire, and DoUpdate drags the ship and watches for the win.
 * The shield and super mode end through deferred calls, which a repeated item replaces. Super
 * mode, the win and death are passed on to the wing guns or the sidekick where there are any.
 */
#include "arsenal/player_control.h"

#include <algorithm>
#include <string>

#include "arsenal/escorts/sidekicks.h"
#include "arsenal/escorts/wing_guns.h"
#include "arsenal/gunnery.h"
#include "battle/game_manager.h"
#include "battle/my_pool.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "engine/services.h"
#include "engine/ui/input.h"
#include "rewards/achievements.h"
#include "shell/audio_control.h"

using namespace engine;

const ProcessState kShipState{PlayerControl::_hpMax};

namespace {

constexpr Vec2 kReach{3.9f, 6.5f};  // from the centre of the screen
constexpr int kBoostedPowerLevels = 2;

constexpr float kFlyInTopY = -2.5f;
constexpr float kFlyInSeconds = 1.25f;
constexpr float kStartY = -3;
constexpr float kSettleSeconds = 0.5f;

constexpr float kHealthBarSeconds = 0.15f;
constexpr float kFlashFadePerSecond = 2;
constexpr float kFaintestFlash = 0.1f;
constexpr float kDeathTimeScale = 0.5f;
const Name kFlashRoutine = "changeColor";

constexpr float kWinTimeScale = 0.25f;
constexpr double kWinHoldSeconds = 1;
constexpr float kFlyOffY = 11;
constexpr float kFlyOffSeconds = 0.25f;
constexpr Vec3 kParkingPlace{0, 12, 0};
constexpr double kWinBannerSeconds = 1.25;

GameManager& Battle() { return *GameManager::Instance; }

// The level is stored per ship, so ship 2 reads its health level under "Health2". The table's size
// sets the highest level, so the table must not be empty.
float StatOf(const std::vector<float>& table, const std::string& levelKey, int ship) {
    return At(table, StoredLevel(levelKey + std::to_string(ship), static_cast<int>(table.size())));
}

}  // namespace

void PlayerControl::Bind(Binder& bind) {
    bind.Optional("CountItemBullet", CountItemBullet);
    bind.Required("_effDie", _effDie);
    bind.Required("_box", _box);
    bind.Required("_shiel", _shiel);
    bind.Required("_posMinigunLeft", _posMinigunLeft);
    bind.Required("_posMinigunRight", _posMinigunRight);
    bind.Required("_anim", _anim);
    bind.Required("masetr", masetr);
    bind.Optional("_particalUltimate", _particalUltimate);
}

void PlayerControl::DoStart() {
    const int ship = std::clamp(Prefs().GetInt("IdPlayer"), 0, GameManager::kShips - 1);
    _hpMax = StatOf(At(Battle()._valueHealth, ship), "Health", ship);
    _damge = StatOf(At(Battle()._valueAttack, ship), "Attack", ship);
    _timeUltimate = StatOf(Battle()._valueUltimate, "Ultimate", ship);

    const auto& boosts = audioControl::Instance->_checkItem;
    // The doubling comes before _hp is filled from _hpMax, so the ship starts with a full bar.
    if (boosts[audioControl::kHealthDoubler]) _hpMax *= 2;
    // The boost stops at kMaxPower, and is added before the icons are lit so that they show it.
    if (boosts[audioControl::kPowerBoost]) CountItemBullet = std::min(CountItemBullet + kBoostedPowerLevels, kMaxPower);
    _hp = _hpMax;
    LightPowerIcons();
}

void PlayerControl::DoEnable() {
    // The ship can neither move nor fire until EnableTouch. Dropping deferred calls keeps those of
    // an earlier run from ending a state in this one.
    acceptAttack = isMove = isSuper = _isShiel = _checkWin = false;
    CancelDeferred();
    // The ship overshoots to -2.5, then SetPosPlayerStart settles it back to -3 while the start
    // panel shows.
    TweenY(object(), kFlyInTopY, kFlyInSeconds).Eased(EaseType::easeOutQuad).Then([this] { SetPosPlayerStart(); });
    _anim->Play("Idle-Normal");
}

void PlayerControl::SetPosPlayerStart() {
    TweenY(object(), kStartY, kSettleSeconds);
    Battle()._panelStart->Show();
    audioControl::Instance->SoundEff(audioControl::kCountdown);
}

void PlayerControl::OnDisabled() { Input::StopListening(*this); }

// Takes a plain function pointer, so the lambdas passed in can't capture anything. Empty slots are
// skipped.
void PlayerControl::ForEachWingGun(void (*act)(MinigunBase&)) {
    for (const auto& gun : {_miniL, _miniR})
        if (gun) act(*gun);
}

void PlayerControl::EnableTouch() {
    // Time has passed since the guns were made, so their schedules restart now.
    ForEachWingGun([](MinigunBase& gun) { gun.Rearm(); });
    isMove = acceptAttack = true;
    Input::Listen(
        *this, [this](Vec2 point) { OnTouchStart(point); }, [this](Vec2) { OnTouchUp(); });
    // Without this, the first Drag would measure its step from an old finger position and make the
    // ship jump.
    LastPos = Input::finger();
    Attack();
}

void PlayerControl::DoUpdate() {
    if (isMove) Drag();
    // A win that comes while time is stopped waits here until time runs again. ActionOnWin sets
    // the ship's own _checkWin, so the show starts once.
    if (Battle()._checkWin && !_checkWin && Time::scale > 0) ActionOnWin();
}

bool PlayerControl::MayFire() const { return acceptAttack && !Battle()._checkPointPause && Time::delta() > 0; }

// By the finger's movement and not to the finger, which would hide the ship.
void PlayerControl::Drag() {
    const Vec2 step = Input::finger() - LastPos;
    // Updated before the return below, so a finger that moves while time stands still doesn't
    // throw the ship across the screen on resuming. It also moves on when the ship is held at the
    // edge, so the ship turns back as soon as the finger does.
    LastPos = Input::finger();
    if (Time::delta() == 0) return;
    // At x 3.7, a step of 0.5 stops at 3.9.
    object().SetPosition(Vec3(glm::clamp(Vec2(object().position()) + step, -kReach, kReach), 0));
}

void PlayerControl::OnTouchStart(Vec2 point) {
    // A touch after the win must not set isMove again, or Drag would work against the fly-off.
    if (Battle()._checkWin) return;
    isMove = true;
    // The drag starts from where the finger lands, so touching far from the ship doesn't move it.
    LastPos = point;
}

void PlayerControl::OnTouchUp() {
    if (!isMove) return;
    // Cleared before the pause checks, so the drag ends even when no ready pause follows.
    isMove = false;
    if (Battle()._checkPointPause || Time::scale == 0) return;  // a paused game stays paused
    Battle().OnReadyPause(true);
    Time::scale = GameManager::kReadyPauseTimeScale;
}

void PlayerControl::ButtonMouseUp() {
    Battle().OnReadyPause(false);
    Time::scale = 1;
}

void PlayerControl::CreateShiel() {
    _shiel->Show();
    _isShiel = true;
    // A second shield restarts the time: with 5 seconds, one taken at 0 and another at 3 end at 8.
    // The first call, if left in place, would end it at 5.
    CancelDeferred(&PlayerControl::EndShiel);
    Defer(_timeUltimate, &PlayerControl::EndShiel);
    AchievementControl::ScoreOnAchievement(AchievementControl::kItemsUsed, 1);
}

void PlayerControl::EndShiel() {
    _shiel->Hide();
    _isShiel = false;
}

void PlayerControl::CreateBom() {
    Battle()._BombSpr->Show();
    Battle().CreateBom();
    AchievementControl::ScoreOnAchievement(AchievementControl::kItemsUsed, 1);
}

void PlayerControl::UpPower() {
    // At the cap the item has no effect, which also keeps LightPowerIcons within the levels up to
    // kMaxPower.
    if (CountItemBullet >= kMaxPower) return;
    ++CountItemBullet;
    LightPowerIcons();
}

void PlayerControl::LightPowerIcons() {
    // The bound is inclusive: power level 2 lights icons 0, 1 and 2. Icons are lit here and never
    // dimmed.
    for (int level = 0; level <= CountItemBullet; ++level) At(Battle()._powerMain, level)->color = kWhite;
}

// A repeat during super mode restarts its time but not the transformation or the effects. These
// are still playing, so their duration is added to: with 5 seconds it goes from 5 to 10. isSuper
// must be set after the effects and the animation, which use it to tell a first item from a
// repeat.
void PlayerControl::ItemSuper() {
    for (const auto& effect : _particalUltimate) {
        effect->duration = _timeUltimate + (isSuper ? effect->duration : 0);
        if (!isSuper) effect->Play();
    }
    if (!isSuper) _anim->Play("Transform-Super");
    isSuper = true;
    ForEachWingGun([](MinigunBase& gun) { gun.SuperMode(); });
    if (SlotMinigunBase::_instance) SlotMinigunBase::_instance->SuperMode();
    CancelDeferred(&PlayerControl::EndSuper);
    Defer(_timeUltimate, &PlayerControl::EndSuper);
}

void PlayerControl::EndSuper() {
    isSuper = false;
    ForEachWingGun([](MinigunBase& gun) { gun.EndSuper(); });
    if (SlotMinigunBase::_instance) SlotMinigunBase::_instance->EndSuperMode();
    _anim->Play("Transform-Normal");
}

void PlayerControl::Hit(float damage) {
    if (_dead || _isShiel || Battle()._checkWin) return;
    // The bar slides from the old value to the new, so this has to read _hp before the
    // subtraction. _hp itself drops at once, and neither the next hit nor the death test waits for
    // the bar.
    TweenValue(_hp, _hp - damage, kHealthBarSeconds, SetHpByTween);
    _hp -= damage;
    // Ends a flash still running, so that two routines don't fade the same value.
    StopRoutine(kFlashRoutine);
    Start(changeColor(), kFlashRoutine);
    if (_hp <= 0) Die();
}

// Damage can take health below zero: 10 less 30 gives -20, which shows as an empty bar.
void PlayerControl::SetHpByTween(float health) { Battle()._hpSpr->SetFill(std::max(health, 0.f) / _hpMax); }

Routine PlayerControl::changeColor() {
    // The fade from 1 to 0.1 at 2 a second takes about 0.45 seconds; the last faint rest is then
    // cleared in one step.
    for (masetr->flash = 1; masetr->flash > kFaintestFlash;) {
        masetr->flash -= kFlashFadePerSecond * static_cast<float>(kFrameSeconds);
        co_await Wait(kFrameSeconds);
    }
    masetr->flash = 0;
}

void PlayerControl::Die() {
    // Set first, so that any further hit returns early and death runs once.
    _dead = true;
    audioControl::Instance->PlayerDie();
    Battle()._cameraAnim->Restart("CameraWin");
    Time::scale = kDeathTimeScale;
    MyPool::Create("enemy", _effDie, object().position());
    Battle().CallLose();
    object().Hide();
    // The guns are objects of their own that trail the ship, so hiding it doesn't remove them.
    ForEachWingGun([](MinigunBase& gun) { gun.object().Destroy(); });
    if (SlotMinigunBase::_instance) SlotMinigunBase::_instance->Hit();
    // A stored 0 means that vibration is on.
    if (Prefs().GetInt("Vib") == 0) Vibrate();
}

// Begins a chain: a hold in slow motion, the fly-off in SetPosPlayerWin, the banner in EndSetPos,
// and then the score.
void PlayerControl::ActionOnWin() {
    _checkWin = true;
    Time::scale = kWinTimeScale;
    audioControl::Instance->SoundEff(audioControl::kWin);
    if (SlotMinigunBase::_instance) SlotMinigunBase::_instance->Dock();
    Defer(kWinHoldSeconds, &PlayerControl::SetPosPlayerWin);
}

void PlayerControl::SetPosPlayerWin() {
    // Drag would otherwise go on setting the position, and clamp y to 6.5 while the tween heads
    // for 11.
    isMove = false;
    TweenY(object(), kFlyOffY, kFlyOffSeconds).Then([this] { EndSetPos(); });
}

void PlayerControl::EndSetPos() {
    // Slow motion ends once the ship has left, so the banner plays at normal speed.
    Time::scale = 1;
    Battle()._panelWin->Play("Win-Play");
    Defer(kWinBannerSeconds, &PlayerControl::ScoreAndGame);
    object().SetPosition(kParkingPlace);
}

void PlayerControl::ScoreAndGame() { Battle().ScoreAndBest(); }
