/*
 * Sends the waves of a level and decides when it is won. CreateWave counts the wave's units and
 * plans its drops; after a delay, a routine waits out the mini-waves and starts a further routine
 * for each slot. _countE holds the units that the wave still owes: CheckWave takes one off per
 * call, and at the end moves on to the next wave or to Win. ListEnemy is a separate record of
 * units in play, which the bomb and the clearing after a boss walk through.
 */
#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "battle/level_data.h"
#include "battle/my_pool.h"
#include "battle/path_preset.h"
#include "enemies/bosses/boss.h"
#include "enemies/enemy_base.h"
#include "enemies/meteors/meteor.h"
#include "engine/render/image.h"
#include "engine/services.h"
#include "rewards/achievements.h"
#include "rewards/daily_missions.h"

using namespace engine;

namespace {

const Name kSpawner = "CreateEnemy";  // every routine that brings units goes by this name
constexpr double kBossWarningSeconds = 3;
constexpr float kBombDamage = 200;
constexpr int kSecondPowerDropInTen = 3;

// Last to first, over a copy: a unit that dies takes itself off the list.
template <class Visit>
void ForEachListed(std::vector<Ref<EnemyBase>> listed, Visit visit) {
    for (auto unit = listed.rbegin(); unit != listed.rend(); ++unit) visit(**unit);
}

}  // namespace

const Wave& GameManager::CurrentWave() const { return At(WaveManager::_instance->listWave, _idWave); }

void GameManager::CreateWave() {
    _idMiniWave = 0;
    _countE = SaturatingAdd(_countE, CurrentWave().PieceCount());
    // Needs _countE to be raised already, as the kills that drop something are drawn from 0 up to
    // that count.
    PlanDrops();
    Defer(CurrentWave()._timeDelay, &GameManager::CreateMiniWave);
}

void GameManager::PlanDrops() {
    const auto anyKill = [this] { return Random().Int(0, _countE); };
    // A draw of 0, 1 or 2 gives the wave two drops, any other draw one, so _idItem needs room for
    // two.
    _countItem = Random().Int(0, 10) < kSecondPowerDropInTen ? 2 : 1;
    for (int drop = 0; drop < _countItem; ++drop) _idItem[drop] = anyKill();

    // The tokens come one to a wave, and the last of them in the last wave.
    _createBox = _idWave == std::ssize(WaveManager::_instance->listWave) - std::ssize(_idBox);
    // With 10 waves and three ids in _idBox, the box falls to wave index 7; with two ids, to index
    // 8.
    if (!_createBox) return;
    _idEnemyCreateBox = anyKill();
    if (std::ranges::count(_idItem, _idEnemyCreateBox) > 0) _idEnemyCreateBox = anyKill();
}

void GameManager::CreateMiniWave() { Start(CreateEnemy(), kSpawner); }

Routine GameManager::CreateEnemy() {
    const std::vector<MiniWave>& miniWaves = CurrentWave().listMiniWave;
    for (int index = 0; index < std::ssize(miniWaves); ++index) {
        _idMiniWave = index;
        co_await Wait(miniWaves[index]._timeDelay);
        for (const EnemySlot& slot : miniWaves[index].listSlot) {
            _scorePerEnemy = slot._score;
            // Slots run side by side, so the delay of the next mini-wave counts from here and not
            // from the end of these slots.
            Start(slot.kind() == EnemySlot::Kind::boss ? CreateOneBoss(slot) : CreateOneEnemy(slot), kSpawner);
        }
    }
}

// Takes the slot by value, because the routine still reads it after its waits, when a reference
// might no longer hold.
Routine GameManager::CreateOneEnemy(EnemySlot slot) {
    for (int unit = 0; unit < slot._count; ++unit) {
        if (slot.kind() == EnemySlot::Kind::meteor)
            SpawnMeteor(slot);
        else
            PathPreset::Apply(slot, _targetSpeed, MyPool::Create("enemy", At(NameEnemy, slot._id)).Get<EnemyBase>());
        co_await Wait(slot._timeDelay);
    }
}

void GameManager::SpawnMeteor(const EnemySlot& slot) {
    auto& meteor = MyPool::Create("stone", slot.MeteorTemplate()).Get<StoneControl>();
    // y is at most -0.1, so no meteor sets off level or upwards.
    const Vec3 downwards{Random().Float(-1, 1), Random().Float(-1, -0.1f), 0};
    meteor.Init(slot._id - EnemySlot::kFirstMeteor, downwards, slot._pos, Truncate(slot._hp));
    AddEnemy(meteor);
}

Routine GameManager::CreateOneBoss(EnemySlot slot) {
    _panelWaringBoss->Show();
    co_await Wait(kBossWarningSeconds);
    // The bar is shared by the bosses, so it is refilled before Init shows it for this one.
    _hpBoss->SetFill(1);
    _panelWaringBoss->Hide();
    Object& boss = MyPool::Create("enemy", slot.BossTemplate());
    boss.Get<Boss1Controll>().Init(slot._coin, slot._score, slot._pos, slot._speed, slot._hp, slot._damge);
    boss.SetAngles({0, 0, 180});
}

void GameManager::AddEnemy(EnemyBase& r) { ListEnemy.emplace_back(r); }

void GameManager::RemoveEnemy(EnemyBase& r) {
    const auto listed = std::ranges::find(ListEnemy, Ref<EnemyBase>(r));
    // A unit that is not listed is passed over, so callers need not check first.
    if (listed != ListEnemy.end()) ListEnemy.erase(listed);
}

void GameManager::CheckWave() {
    // Expects one call for each unit that is gone. With 2 owed, the first call stops at the next
    // line; the second goes on, provided that the last mini-wave has been reached.
    --_countE;
    if (_countE > 0 || _idMiniWave != std::ssize(CurrentWave().listMiniWave) - 1) return;
    if (_idWave < std::ssize(WaveManager::_instance->listWave) - 1) {
        ++_idWave;
        CreateWave();
    } else if (!decided()) {
        Win();
    }
}

void GameManager::Win() {
    PlayerControl::_instance->acceptAttack = false;
    _checkWin = true;
    _checkPointPause = true;
    _countLose = 0;
    // Only a win on the furthest map opens another: with 12 saved, winning map 12 saves 13, while
    // winning map 5 changes nothing.
    if (_idMap == Prefs().GetInt("IdMap") && _idMap < kLastMap) Prefs().SetInt("IdMap", _idMap + 1);
    _buttonPanel->Hide();
    _panelThongBao->Show();
    _panelWin->Play("Cleared");
    DrawVideoMultiplier();
    HoldResult();
}

void GameManager::BossDie() {
    const int level = _idMap % kMapsPerWorld;
    if (level == kBossLevel) DailyMissionControl::ScoreOnMission(DailyMissionControl::kBosses);
    if (level == kMiniBossLevel) DailyMissionControl::ScoreOnMission(DailyMissionControl::kMiniBosses);
    AchievementControl::ScoreOnAchievement(AchievementControl::kBosses, 1);
    ScorePlus(_scorePerEnemy, true);
    _cameraAnim->Restart("CameraWin");
    _hpBossobj->Hide();

    // The rest of the wave goes with its boss.
    _idMiniWave = static_cast<int>(CurrentWave().listMiniWave.size()) - 1;
    _countEnemyDie += _countE;
    // CheckWave takes this 1 down to 0 and finds the last mini-wave reached, so the wave ends at
    // once. If 7 units were owed, all 7 have just been added to _countEnemyDie.
    _countE = 1;
    CheckWave();
    // CheckWave has at most deferred the next wave, so stopping kSpawner in here ends only
    // routines of the old one.
    ClearAllEnemy();
}

void GameManager::ClearAllEnemy() {
    ForEachListed(ListEnemy, [](EnemyBase& unit) { unit.des(false); });
    // The wave's routine and those of its slots share this name, so a half-sent slot stops as
    // well.
    StopRoutine(kSpawner);
    _panelWaringBoss->Hide();  // the boss that it announced will not come now
}

void GameManager::CreateBom() {
    ForEachListed(ListEnemy, [](EnemyBase& unit) { unit.hit(kBombDamage); });
}
