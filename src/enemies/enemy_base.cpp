/*
 * Carries a pooled enemy unit through one life. Enabling it clears flags of the last life and
 * stops its routines, so an init operation has to come afterwards: it copies the stats in through
 * Prepare and hands the flight to the mover. Touching the screen registers the unit with
 * GameManager. Hits lower hp until Die gives out score and items and ends in `des`, which takes
 * the unit out of play once.
 */
#include "enemies/enemy_base.h"

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "battle/hud/combo.h"
#include "battle/my_pool.h"
#include "battle/pickup.h"
#include "enemies/bosses/boss.h"
#include "enemies/guns/gun.h"
#include "enemies/hostile.h"
#include "enemies/moving_control.h"
#include "engine/physics/collider.h"
#include "rewards/achievements.h"
#include "rewards/daily_missions.h"
#include "shell/audio_control.h"

using namespace engine;

ENGINE_COMPONENT(EnemyBase);
ENGINE_COMPONENT(E1Control);

namespace {

constexpr int kFirstLargeId = 13;
constexpr int kFullPower = 6;
constexpr int kDropsPerStrongDrop = 10;
constexpr float kRoamerEntrySpeed = 10;

const Name kHitState = "Hit";

}  // namespace

void EnemyBase::Bind(Binder& bind) {
    bind.Required("_nameEff", _nameEff);
    bind.Optional("move", move);
    bind.Optional("_hitFlash", _hitFlash);
    bind.Optional("ListPos", ListPos);
    // _gun is read only along with _wait, so an empty list tells Prepare that there are no turns
    // to take.
    if (bind.Optional("_wait", _wait)) bind.Required("_gun", _gun, 3);
    if (bind.Optional("_waitForRocket", _waitForRocket)) bind.Required("_rocketOneTurn", _rocketOneTurn, 2);
}

void EnemyBase::OnEnabled() {
    StopRoutines();
    _checkOnScreen = _checkFire = _checkDie = false;
    // Rolled once per life, so the power items of one unit are all of the same kind; CreateItem
    // takes a 9 for ItemPowerMax.
    _randomItemSuper = Random().Int(0, kDropsPerStrongDrop);
    if (!_rocketOneTurn.empty()) Start(SetActiveRocket());
}

Routine EnemyBase::SetActiveRocket() {
    GunControll& lateGun = *At(_rocketOneTurn, 1);
    lateGun.SetEnabled(false);
    co_await Wait(_waitForRocket);
    lateGun.SetEnabled(true);
}

Routine EnemyBase::ChangeGun() {
    // Sets the state that the loop then flips: of four mounts, 0 and 2 are on first, then 1 and 3,
    // then 0 and 2 again.
    for (int i = 0; i < std::ssize(_gun); ++i) _gun[i]->SetActive(i == 0 || i == 2);
    for (;;) {
        co_await Wait(_wait);
        for (const auto& mount : _gun) mount->SetActive(!mount->active());
    }
}

// Needs a bound mover. Units are reused, so _checkScore is cleared lest one that merely leaves be
// counted as a kill, and _checkUltimateBoss6 lest an ordinary unit pass for a minion.
MovingControl& EnemyBase::Prepare(const EnemyStats& stats) {
    if (!_gun.empty()) Start(ChangeGun());
    _checkDie = _checkScore = _checkUltimateBoss6 = false;
    _scorePerE = stats.score;
    _idEnemy = stats.id;
    hp = stats.hp;
    _damge = stats.damage;
    speed = stats.speed;
    return *move;
}

void EnemyBase::Init(const EnemyStats& stats, float heading) { Prepare(stats).Line(stats.position, heading); }

void EnemyBase::Init(const EnemyStats& stats, float heading, Turn turn) {
    Prepare(stats).OneTurn(stats.position, heading, turn);
}

void EnemyBase::Init(const EnemyStats& stats, float heading, Turn first, Turn second) {
    Prepare(stats).TwoTurn(stats.position, heading, first, second);
}

void EnemyBase::InitSpeed(const EnemyStats& stats, float targetSpeed, float heading) {
    Prepare(stats).ChangeSpeed(stats.position, targetSpeed, heading);
}

void EnemyBase::Follow(const EnemyStats& stats, float heading) { Prepare(stats).Follow(stats.position, heading); }

void EnemyBase::LookPlayer(const EnemyStats& stats, float heading) {
    Prepare(stats).LookPlayer(stats.position, heading);
}

void EnemyBase::RandomPos(const EnemyStats& stats, float heading, float entrySeconds) {
    Prepare(stats).MoveRandom(stats.position, heading, entrySeconds, stats.speed);
    // Replaces the stats.speed that Prepare stored; the mover was given that one as an argument.
    speed = kRoamerEntrySpeed;
}

void EnemyBase::Zigzag(const EnemyStats& stats, float heading, float swingSeconds, float swingDegrees) {
    Prepare(stats).Zigzag(stats.position, heading, swingSeconds, swingDegrees);
}

void EnemyBase::OneTarget(const EnemyStats& stats, float heading, float flightSeconds) {
    Prepare(stats).OneTarget(stats.position, heading, flightSeconds);
}

Object* EnemyBase::GetPosition(int index) const {
    return index >= 0 && index < std::ssize(ListPos) ? At(ListPos, index).get() : nullptr;
}

void EnemyBase::OnTriggerEnter(Collider& other) {
    // The flag keeps a unit that meets the screen's collider again from being added twice in one
    // life.
    if (other.tag() == kScreenTag && !_checkOnScreen) {
        _checkOnScreen = true;
        GameManager::Instance->AddEnemy(*this);
    }
    // Ramming deals as much damage as the ship has hp at that moment, whatever _damge is.
    if (other.tag() == kShipTag) HurtShip(PlayerControl::_instance->_hp);
}

void EnemyBase::hit(float damage) {
    // Units without a mover take no damage here, and one that is already dead cannot die again.
    if (!move || _checkDie || !object().active()) return;
    hp -= damage;
    ComboControl::_comboControl->Combo();
    if (hp <= 0)
        Die();
    else
        FlashHit();
}

void EnemyBase::FlashHit() {
    if (_hitFlash) _hitFlash->Play(kHitState);
}

void EnemyBase::Die() {
    GameManager& battle = *GameManager::Instance;
    if (audioControl::Instance) audioControl::Instance->EnemyDie();
    // Has to come before `des`, because CreateItem expects _countE to include this unit still.
    CreateItem();
    MyPool::Create(kEnemyPool, _nameEff, object().position());
    _checkScore = true;
    battle.ScorePlus(_scorePerE, true);
    if (_idEnemy >= kFirstLargeId) battle._cameraAnim->Play("CameraMedium");
    des(true);
}

void EnemyBase::CreateItem() {
    GameManager& battle = *GameManager::Instance;
    const int unitsLeft = battle._countE - 1;
    const Name powerItem = _randomItemSuper == kDropsPerStrongDrop - 1 ? "ItemPowerMax" : "ItemPower";
    // With _countE at 10, an entry of 9 drops an item now. Equal entries drop one each, and a ship
    // at full power gets none.
    for (int i = 0; i < battle._countItem; ++i) {
        if (At(battle._idItem, i) == unitsLeft && PlayerControl::_instance->CountItemBullet < kFullPower)
            ItemControl::Drop(powerItem, object().position());
    }
    if (battle._createBox && battle._idEnemyCreateBox == unitsLeft && !battle._idBox.empty()) {
        ItemControl::Drop(At(battle._nameBox, battle._idBox.front()), object().position());
        battle._idBox.erase(battle._idBox.begin());
    }
}

void EnemyBase::des(bool iClear) {
    if (_checkDie) return;
    // Set before the calls below, so that a second `des` or a late hit does nothing.
    _checkDie = true;
    GameManager& battle = *GameManager::Instance;
    MyPool::DeActive(kEnemyPool, object());
    battle.RemoveEnemy(*this);
    if (_checkUltimateBoss6) {
        if (Boss1Controll::_instance) Boss1Controll::_instance->CreateUlti6();
        // A minion counts neither as a kill nor towards the wave, though Die has already added its
        // score if it was shot down.
        return;
    }

    if (_checkScore) {
        DailyMissionControl::ScoreOnMission(DailyMissionControl::kKills);
        AchievementControl::ScoreOnAchievement(AchievementControl::kEnemies, 1);
        battle._countEnemyDie = SaturatingAdd(battle._countEnemyDie, 1);
    }
    // The waves of the last map end only with their bosses.
    if (iClear && GameManager::_idMap != GameManager::kLastMap) battle.CheckWave();
}
