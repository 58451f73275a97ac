/*
 * Sets a battle up, then freezes and thaws it. Bind fills the templates, map lists and widgets;
 * OnCreated creates the map that the static _idMap names, and OnFirstFrame starts the music and
 * launches the ship with the guns and sidekick stored in the preferences. The waves wait for
 * DoStart, which PanelReady calls when its animation ends. Pausing works through the global
 * Time::scale: Pause remembers the running scale and sets 0, and Resume sets a slow scale, or the
 * remembered one once the battle is decided.
 */
#include "battle/game_manager.h"

#include "arsenal/escorts/sidekicks.h"
#include "arsenal/escorts/wing_guns.h"
#include "arsenal/player_control.h"
#include "battle/hud/panels.h"
#include "battle/hud/tutorial.h"
#include "battle/level_data.h"
#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "hangar/next_battle.h"
#include "rewards/daily_missions.h"
#include "shell/ads_control.h"
#include "shell/audio_control.h"
#include "shell/localisation.h"
#include "shell/music_player.h"
#include "shell/profile.h"

using namespace engine;

ENGINE_COMPONENT(GameManager);

namespace {

const ProcessState kBattleState{GameManager::_idMap, GameManager::_idMiniWave, GameManager::_idLose,
                                GameManager::_countLose};

constexpr int kUpgradeLevels = 21;
constexpr float kMusicVolume = 0.75f;
constexpr Vec3 kShipStart{0, -7, 0};
constexpr Vec3 kSidekickStart{0, kShipStart.y - 1, 0};
constexpr Vec3 kShipPoolPlace{0, -4, 0};
constexpr Color kUnlitPower = Rgba(255, 255, 255, 90);

constexpr int kSilver = 0, kGolden = 1;
constexpr int kMostSilverBoxes = 4;
constexpr int kMostGoldenBoxes = 2;
constexpr int kGoldenChanceInTen = 3;

// "World1" to "World10", made before main runs so that the start and `playtest check` know them.
const std::vector<SceneName> kWorldScenes = [] {
    std::vector<SceneName> scenes;
    // The last map, 90, opens a world of its own, hence 90 / 10 + 1 = 10 scenes.
    for (int world = 1; world <= GameManager::kLastMap / GameManager::kMapsPerWorld + 1; ++world)
        scenes.emplace_back(Format("World{}", world));
    return scenes;
}();
const SceneName kMeteorScene{"ThienthachMode"};

// Bonus maps borrow the worlds' tracks: ten maps to each, as with the normal ones.
int TrackOfMap(int map) { return map % GameManager::kFirstBonusMap / GameManager::kMapsPerWorld + 1; }

bool BattleIsOn() { return PlayerControl::_instance && PlayerControl::_instance->object().active(); }

}  // namespace

// Map 35 takes entry 35 / 10 = 3, which is World4. The bonus maps all share one scene.
const SceneName& GameManager::SceneOfMap(int map) {
    return map >= kFirstBonusMap ? kMeteorScene : At(kWorldScenes, map / kMapsPerWorld);
}

// The id counts from 0 and the label from 1: map 35 is 35 / 10 + 1 = 4 and 35 % 10 + 1 = 6, so
// "4-6".
std::string GameManager::WorldAndLevel(int map) {
    return Format("{}-{}", map / kMapsPerWorld + 1, map % kMapsPerWorld + 1);
}

std::string GameManager::TitleOfMap(int map) {
    if (map >= kFirstBonusMap) return CustomLocalization::Get("264");
    return CustomLocalization::Get("100") + WorldAndLevel(map);
}

void GameManager::Bind(Binder& bind) {
    BindLoadout(bind);
    BindMaps(bind);
    BindHud(bind);
    BindBanners(bind);
    BindEndScreen(bind);
    BindNavigation(bind);
}

void GameManager::BindLoadout(Binder& bind) {
    bind.Required("_playerCharacter", _playerCharacter, kShips);
    bind.Required("_poolPlayer", _poolPlayer, kShips);
    // One entry more than there are guns, so that a gun's id, which counts from 1, is its index.
    // The sidekick list has no spare entry and is read at id - 1.
    bind.Required("_miniGunCharacter", _miniGunCharacter, MinigunBase::kGuns + 1);
    bind.Required("_slot3Minigun", _slot3Minigun, SlotMinigunBase::kSidekicks);
    bind.Required("_iconPlayer", _iconPlayer, kShips);
    for (int ship = 0; ship < kShips; ++ship) {
        bind.Required(Format("_valueHealth{}", ship), _valueHealth[ship], kUpgradeLevels);
        bind.Required(Format("_valueAttack{}", ship), _valueAttack[ship], kUpgradeLevels);
    }
    bind.Required("_valueUltimate", _valueUltimate, kUpgradeLevels);
}

void GameManager::BindMaps(Binder& bind) {
    // Each child adds one entry to both lists, so an index means the same map in either. They must
    // keep growing together, or maps would pay each other's coins.
    const auto bindList = [&bind](std::string_view tag, std::vector<Template>& maps, std::vector<int>& winCoins) {
        bind.EachChild(tag, [&](Binder& map) {
            // By name alone: as templates, all the maps would be expanded at each battle, in search of pictures.
            map.Required("waves", maps.emplace_back().id);
            map.Required("coins", winCoins.emplace_back());
        });
    };
    bindList("map", _map, _listCoinWinGame);
    bindList("bonus", _mapBonus, _listCoinWinStone);
    bind.Required("NameEnemy", NameEnemy);
    bind.Required("_targetSpeed", _targetSpeed);
    bind.Required("_nameBox", _nameBox);
}

void GameManager::BindHud(Binder& bind) {
    bind.Required("_cameraAnim", _cameraAnim);
    bind.Required("_gamePlay", _gamePlay);
    bind.Required("_iConPlayerImage", _iConPlayerImage);
    bind.Required("_scorePlayText", _scorePlayText);
    bind.Required("_hpSpr", _hpSpr);
    bind.Required("_powerMain", _powerMain, kPowerLevels);
    bind.Required("_BombSpr", _BombSpr);
    bind.Required("_panelWaringBoss", _panelWaringBoss);
    bind.Required("_hpBoss", _hpBoss);
    bind.Required("_hpBossobj", _hpBossobj);
    bind.Required("_panelStart", _panelStart);
    bind.Required("_buttonPanel", _buttonPanel);
    bind.Required("pauseExits", pauseExits_);
    bind.Required("pauseVerdict", pauseVerdict_);
    bind.Required("_idMapOnPause", _idMapOnPause);
    bind.Required("_powerPause", _powerPause, kPowerLevels);
    bind.Required("_pause", _pause);
    bind.Action("Pause", &GameManager::Pause);
    bind.Action("Resume", &GameManager::Resume);
    bind.Action("ButtonMouseUp", &GameManager::ButtonMouseUp);
    bind.Action("Skip", &GameManager::Skip);
}

void GameManager::OnCreated() {
    // Set before the map is created, so that the map's objects can already reach the controller.
    Instance = this;
    Instantiate(OnBonusMap() ? At(_mapBonus, _idMap - kFirstBonusMap) : At(_map, _idMap));
}

void GameManager::OnFirstFrame() {
    // The scale is global, and a battle left from its pause panel may have left it at 0.
    Time::scale = 1;
    AudioBG& music = *AudioBG::_instance;
    music.BGAudio(TrackOfMap(_idMap));
    music._audioBG->SetVolume(kMusicVolume);
    music._audioBG->Play();

    LaunchShip();
    DailyMissionControl::ScoreOnMission(DailyMissionControl::kBattlesStarted);
    AdsControl::_instance->ShowBanner();
}

void GameManager::OnDisabled() {
    // The ads object may be gone by the time the scene is taken down, so it is tested here.
    if (AdsControl::_instance) AdsControl::_instance->HideBanner();
}

void GameManager::LaunchShip() {
    // A stored id out of range falls to the nearest ship, so 9 would launch ship 5.
    const int id = std::clamp(Prefs().GetInt("IdPlayer"), 0, kShips - 1);
    Object& ship = Instantiate(At(_playerCharacter, id), kShipStart);
    Instantiate(At(_poolPlayer, id), kShipPoolPlace);
    _iConPlayerImage->SetPicture(At(_iconPlayer, id));
    LaunchEscorts(ship.Get<PlayerControl>());
}

// An id that names nothing leaves its slot empty.
void GameManager::LaunchEscorts(PlayerControl& ship) {
    const auto launchGun = [&](const char* slotKey, float angle) -> MinigunBase* {
        const int id = Prefs().GetInt(slotKey);
        // The 0 of an empty slot and the negative id of a locked one both fall below 1.
        if (id < 1 || id > MinigunBase::kGuns) return nullptr;
        auto& gun = Instantiate(_miniGunCharacter[id], kShipStart).Get<MinigunBase>();
        gun.Init(angle, ship);
        return &gun;
    };
    ship._miniL = launchGun("IdMinigunLeft", MinigunBase::kLeftAngle);
    ship._miniR = launchGun("IdMinigunRight", 0);

    const int sidekick = Prefs().GetInt("IdSidekick");
    // This leaves the whole method, so a launch step that does not depend on the sidekick belongs
    // above it.
    if (sidekick < 1 || sidekick > SlotMinigunBase::kSidekicks) return;
    Instantiate(_slot3Minigun[sidekick - 1], kSidekickStart).Get<SlotMinigunBase>().Join(ship);
}

void GameManager::DoStart() {
    // The boxes and the unit count have to be ready before the first wave: its drops draw on
    // _idBox, and KillRatio divides by the count.
    PlanBoxes();
    _countEnemyAllMap = WaveManager::_instance->PieceCount();
    ScorePlus(0, true);
    CreateWave();
}

void GameManager::PlanBoxes() {
    const auto drawBox = [this] {
        if (Profile::IsFirstRun()) return kSilver;  // a golden one would ask for a video in the middle of the lesson
        // The draw gives the colour wanted, and a colour at its limit gives way to the other: with
        // two golden tokens planned, a further golden draw becomes silver. The limits add up to 6,
        // more than the five slots, so the other colour still has room.
        if (Random().Int(0, 10) < kGoldenChanceInTen)
            return std::ranges::count(_idBox, kGolden) < kMostGoldenBoxes ? kGolden : kSilver;
        return std::ranges::count(_idBox, kSilver) < kMostSilverBoxes ? kSilver : kGolden;
    };
    // The added 1 means that each battle plans at least one box.
    const int boxes = Random().Int(0, kBoxSlots) + 1;
    for (int box = 0; box < boxes; ++box) _idBox.push_back(drawBox());
}

void GameManager::Pause() {
    PlayClick();
    // Pause can be called while its panel is already open, for instance when the game goes to the
    // background. The scale is 0 by then, and storing it would leave a decided battle frozen after
    // Resume.
    if (!_pause->activeSelf()) timeScaleBeforePause_ = Time::scale;
    _pause->Show();
    // A decided battle is left from its end screen.
    if (decided())
        for (const Ref<Object>& exit : pauseExits_) exit->Hide();
    pauseVerdict_->SetActive(decided());
    Time::scale = 0;
}

void GameManager::Resume() {
    PlayClick();
    _pause->Hide();
    if (SelectItem::Instance->_tut->Shows(TutorialGamePlay::kHitPoint)) return OnReadyPause(false);  // stays frozen
    // Once the battle is decided there is no ship left to take hold of, so its last moments simply go on.
    OnReadyPause(!decided());
    // The remembered scale is used instead of 1, because the last moments may have been running
    // slowed.
    Time::scale = decided() ? timeScaleBeforePause_ : kReadyPauseTimeScale;
}

void GameManager::OnReadyPause(bool _check) {
    _buttonPanel->SetActive(_check);
    _idMapOnPause->SetText(TitleOfMap(_idMap));
    // CountItemBullet is the index of the highest lit icon, not a number of icons: a value of 2
    // lights icons 0, 1 and 2.
    for (int level = 0; level < std::ssize(_powerPause); ++level)
        _powerPause[level]->color = level <= PlayerControl::_instance->CountItemBullet ? kWhite : kUnlitPower;
}

void GameManager::ButtonMouseUp() { PlayerControl::_instance->ButtonMouseUp(); }

void GameManager::Skip() {
    PlayClick();
    TutorialGamePlay& tutorial = *SelectItem::Instance->_tut;
    if (tutorial.Shows(TutorialGamePlay::kHitPoint)) _panelStart->Get<PanelReady>().CreateTut();  // thaws the battle
    tutorial.object().Hide();
    Profile::EndFirstRun();
}

void GameManager::PauseForBackground() {
    if (!BattleIsOn()) return;
    if (!Instance->_scoreEndGame->active()) {
        // Called first for its refresh of the map title and the power icons, which Pause does not
        // do itself.
        Instance->OnReadyPause(true);
        Instance->Pause();
    }
    // Needed for the end screen, which gets no pause panel but must stop too.
    Time::scale = 0;
}

// Thaws the end screen alone. A battle still being fought stays frozen behind its pause panel
// until the player resumes it.
void GameManager::ResumeFromBackground() {
    if (BattleIsOn() && Instance->_scoreEndGame->active()) Time::scale = 1;
}
