#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/graphic.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BoxInGame;
class EnemyBase;
class NotificationBanner;
class PlayerControl;
struct EnemySlot;
struct Wave;

// The controller of a battle scene. It has no step of its own: it works through routines and through the reports of
// the ship, the enemies, the pickups and the panels. Each group of operations below has its own source file.
class GameManager : public engine::Component {
public:
    static constexpr int kLastMap = 90;          // the gauntlet of bosses
    static constexpr int kFirstBonusMap = 1000;  // bonus map k is 1000 + k
    static constexpr int kMapsPerWorld = 10;
    static constexpr int kMiniBossLevel = 4, kBossLevel = 9;  // within a world, from 0
    static constexpr int kShips = 6;
    static constexpr int kStars = 3;
    static constexpr int kBoxSlots = 5;
    static constexpr float kReadyPauseTimeScale = 0.15f;

    // The end-screen button that was pressed last.
    enum class Exit { next, home, replay, shop, upgrade };

    static inline engine::Instance<GameManager> Instance;
    static inline int _idMap = 0;
    static inline int _idMiniWave = 0;
    static inline int _idLose = 0;     // the map of the last loss
    static inline int _countLose = 0;  // losses in a row on it

    static bool OnBonusMap() { return _idMap >= kFirstBonusMap; }
    static const engine::SceneName& SceneOfMap(int map);
    static std::string WorldAndLevel(int map);  // "4-6"
    // "Level 4-6", or the title of the bonus maps.
    static std::string TitleOfMap(int map);

    // Set-up and pauses: game_manager.cpp
    void Bind(engine::Binder& bind) override;
    void DoStart();
    void Pause();
    void Resume();
    void OnReadyPause(bool _check);
    void ButtonMouseUp();
    void Skip();  // ends the first run
    // For the profile keeper; they do nothing outside a battle.
    static void PauseForBackground();
    static void ResumeFromBackground();
    bool lost() const { return lost_; }
    bool decided() const { return _checkWin || lost_; }

    // Waves: waves.cpp
    void AddEnemy(EnemyBase& r);
    void RemoveEnemy(EnemyBase& r);
    void CheckWave();  // one unit of the current wave is gone
    void BossDie();
    void CreateBom();

    // Score and banners: score.cpp
    void ScorePlus(int score, bool isScale);
    void CongCoin(int coin, float t);  // credits coins, and counts the end screen's figure up over t seconds
    void CallNotiMission(int i, const std::string& name);
    void TransformItem(engine::Name mode, int id);  // the banner of a power (0) or super (1) pickup

    // The end screen: end_screen.cpp
    void CallLose();
    void ScoreAndBest();
    void Videos();
    void OutOfVideo();
    void OpenAllBox();
    void DimOpenAllWhenDone();

    // Ways out: navigation.cpp
    void Home();
    void RePlay();
    void Next();
    void GotoShop();
    void GoToUpgrade();
    void PopupNotOpen(bool _check);
    void ReturnToBonusMap();  // undoes what Next did to _idMap
    bool HasMapAfterThis() const { return _idMap < std::ssize(_map) - 1; }

    // The state of the battle
    std::vector<engine::Ref<EnemyBase>> ListEnemy;  // those on screen
    int _idWave = 0;
    int _countE = 0;  // units of the current wave that are not yet gone
    int _countEnemyAllMap = 0;
    int _countEnemyDie = 0;
    int _score = 0;
    int _coinWinGame = 0;
    int _countBoxSilver = 0;  // tokens picked up
    int _countBoxGolden = 0;
    bool _checkWin = false;
    bool _checkPointPause = false;  // lifting the finger no longer slows the game, and the ships hold their fire
    std::array<bool, kStars> _checkStar{};  // earned in this battle: the win, the health, the kills
    Exit _checkHome = Exit::next;

    // The drops of the current wave, each due at the kill that leaves that many units.
    int _countItem = 0;
    std::array<int, 2> _idItem{};
    bool _createBox = false;
    int _idEnemyCreateBox = 0;
    std::vector<int> _idBox;  // the tokens still to drop in this battle, as indexes of _nameBox
    std::array<engine::Name, 2> _nameBox;

    // Tuning
    std::vector<engine::Template> _map;
    std::vector<engine::Template> _mapBonus;
    std::vector<engine::Name> NameEnemy;
    float _targetSpeed = 0;
    std::array<std::vector<float>, kShips> _valueHealth;  // by ship, then by upgrade level
    std::array<std::vector<float>, kShips> _valueAttack;
    std::vector<float> _valueUltimate;
    std::vector<int> _listCoinWinGame;   // by map
    std::vector<int> _listCoinWinStone;  // by bonus map

    // What the ship, the bosses and the boxes show
    engine::Ref<engine::Animator> _cameraAnim;  // "CameraMedium", "CameraWin"
    engine::Ref<engine::Animator> _panelWin;    // "Win-Play"
    engine::Ref<engine::Image> _hpSpr;
    std::vector<engine::Ref<engine::Image>> _powerMain;
    engine::Ref<engine::Image> _hpBoss;
    engine::Ref<engine::Object> _hpBossobj;
    engine::Ref<engine::Object> _panelWaringBoss;
    engine::Ref<engine::Object> _BombSpr;
    engine::Ref<engine::Object> _panelStart;
    engine::Ref<engine::Object> _buttonPanel;  // the ready pause
    engine::Ref<engine::Object> _scoreEndGame;
    std::vector<engine::Ref<BoxInGame>> _boxWingame;
    std::vector<engine::Ref<engine::Object>> _listBoxEndGame;  // the closed boxes by slot; opening destroys one
    std::array<bool, kBoxSlots> _checkOpen{};                  // the slot's box waits to be opened

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void BindLoadout(engine::Binder& bind);
    void BindMaps(engine::Binder& bind);
    void BindHud(engine::Binder& bind);
    void LaunchShip();
    void LaunchEscorts(PlayerControl& ship);
    void PlanBoxes();

    const Wave& CurrentWave() const;
    void CreateWave();
    void PlanDrops();
    void CreateMiniWave();
    engine::Routine CreateEnemy();
    engine::Routine CreateOneEnemy(EnemySlot slot);
    engine::Routine CreateOneBoss(EnemySlot slot);
    void SpawnMeteor(const EnemySlot& slot);
    void ClearAllEnemy();
    void Win();

    void BindBanners(engine::Binder& bind);
    void Bank(int coin);  // pays at once; the figure catches up through CountUp
    void CountUp(int coin, float t);
    void SetCoin(float obj);

    void BindEndScreen(engine::Binder& bind);
    engine::Routine Lose();
    int WinCoins() const;
    float KillRatio() const;
    void DrawVideoMultiplier();
    void HoldResult();
    engine::Routine HoldShow();
    void BankResult();
    void StoreBestScore();
    void ShowScores();
    void LayOutBoxes();
    static bool CoinsDoubled();
    int WinPay() const;
    int LossCoins() const;
    void ShowWin();
    void AwardStars();
    int StarBonus(int star) const;
    engine::Routine ShowStars();
    void Action1();

    void BindNavigation(engine::Binder& bind);
    static void ShowInterstitial();
    bool TryToLeave(Exit exit);

    std::vector<engine::Template> _playerCharacter;
    std::vector<engine::Template> _poolPlayer;
    std::vector<engine::Template> _miniGunCharacter;  // by gun id, which counts from 1
    std::vector<engine::Template> _slot3Minigun;      // the sidekicks
    std::vector<engine::Picture> _iconPlayer;

    bool lost_ = false;
    bool winPaid_ = false;
    bool finishCounted_ = false;  // the missions' count of battles finished
    int lossPaid_ = 0;
    bool newRecord_ = false;  // this battle's score has reached the best
    float timeScaleBeforePause_ = 1;
    int _scorePerEnemy = 0;  // of the slot started last; a boss's death pays it
    int bonusMapLeft_ = 0;   // the bonus map that Next has turned into a normal one, or 0

    engine::Ref<engine::Object> _gamePlay;  // the HUD
    engine::Ref<engine::Image> _iConPlayerImage;
    engine::Ref<engine::Text> _scorePlayText;
    engine::Ref<engine::Object> _pause;
    std::vector<engine::Ref<engine::Object>> pauseExits_;  // restart and give up, and what stands in their place
    engine::Ref<engine::Object> pauseVerdict_;             // which stands there once the battle is decided
    engine::Ref<engine::Text> _idMapOnPause;
    std::vector<engine::Ref<engine::Image>> _powerPause;
    engine::Ref<engine::Object> _panelThongBao;  // holds the banners of the win and the loss
    engine::Ref<engine::Animator> _panelLose;
    engine::Ref<engine::Text> lossWords_;

    engine::Ref<engine::Animator> _animTransformItem;
    std::vector<engine::Ref<engine::Image>> _textAnim;  // the pickup banner and its two echoes
    engine::Picture _power, _powerVN, _powerJP;
    engine::Picture _super, _superVN, _superJP;
    engine::Ref<NotificationBanner> _notiMission;

    engine::Ref<engine::Object> _win;
    engine::Ref<engine::Object> _lose;
    engine::Ref<engine::Text> mapTitle_;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Text> _bestText;
    engine::Ref<engine::Object> _newRecorde;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Task> coinCountUp_;
    int coinShown_ = 0;  // where the figure's count-up ends; behind _coinWinGame while star bonuses wait to be shown
    engine::Ref<engine::Object> _iconX2Coin;
    std::vector<engine::Ref<engine::Object>> _starEndGame;  // the lit stars, which pop in over their outlines
    std::vector<engine::Ref<engine::Text>> _textStarEndGame;
    std::array<engine::Template, 2> _sprBox;  // silver, golden
    engine::Ref<engine::Object> _btOpenAll;
    engine::Ref<engine::Object> _btVideo;
    engine::Ref<engine::Text> _textVideos;
    engine::Ref<engine::Animator> _animVideo;
    engine::Ref<engine::Animator> _panelOutOfVideo;
    int _indexVideos = 0;       // what the video multiplies the battle's coins by
    bool _checkVideos = false;  // the video is on offer
    engine::Ref<engine::Object> _popupWarning;
    engine::Ref<engine::Text> _textPopupwaring;
};
