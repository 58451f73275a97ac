/*
 * Takes a battle from its verdict to the end screen, keeping payment apart from display.
 * BankResult stores the best score, pays the win or loss coins and awards the stars, with flags
 * and running sums so that repeated calls pay each part once; ShowWin, ShowStars and Lose then
 * count the coin figure up to sums already banked. A loss enters through CallLose, which sets the
 * verdict, banks, and runs Lose beside HoldShow; HoldShow goes on banking until ScoreAndBest makes
 * the end screen active. The video offer opens after the last star's turn and adds to the battle's
 * coins.
 */
#include <span>

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "battle/hud/tutorial.h"
#include "battle/reward_box.h"
#include "engine/core/format.h"
#include "engine/data/parse.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "hangar/next_battle.h"
#include "hangar/shop/sale_reminder.h"
#include "rewards/achievements.h"
#include "rewards/daily_missions.h"
#include "shell/audio_control.h"
#include "shell/localisation.h"
#include "shell/profile.h"
#include "shell/video_offer.h"

using namespace engine;

namespace {

constexpr float kDimmed = 150 / 255.f;
constexpr Color kEarnedStarText = Rgba(255, 221, 39);
constexpr double kHealthForStar = 0.7;
constexpr float kKillsForStar = 0.9f;
// Counted over all maps, so five maps with all three stars are enough.
constexpr int kStarsForRightSlot = 15;
constexpr int kConsolationCoins = 250;
constexpr float kLossCoinShare = 0.5f;  // of the win coins, for destroying everything

struct StarStep {
    double wait;  // seconds before it lights
    int bonusPercent;
};
// In the order of _checkStar: the win, the health, the kills. The waits add up, so the third star
// is due 0.5 + 0.5 + 1 = 2 seconds after the start.
constexpr std::array<StarStep, GameManager::kStars> kStarSteps{{{0.5, 0}, {0.5, 20}, {1, 30}}};

// Each star of each map has its own key: star 2 of map 4 is Star14, from 3 * 4 + 2. A star already
// stored returns early, so replaying a map does not raise CountStar for it again.
void StoreStar(int map, int star) {
    const std::string key = Format("Star{}", GameManager::kStars * map + star);
    if (Prefs().GetInt(key) >= 1) return;
    Prefs().SetInt(key, 1);
    // A negative id marks the slot as locked and 0 as open but empty, so the test keeps a gun
    // already fitted there from being overwritten.
    const bool slotLocked = Prefs().GetInt("IdMinigunRight") < 0;
    if (Prefs().AddInt("CountStar", 1) == kStarsForRightSlot && slotLocked) Prefs().SetInt("IdMinigunRight", 0);
}

}  // namespace

void GameManager::BindEndScreen(Binder& bind) {
    bind.Required("_panelThongBao", _panelThongBao);
    bind.Required("_panelWin", _panelWin);
    bind.Required("_panelLose", _panelLose);
    bind.Required("lossWords", lossWords_);
    bind.Required("_scoreEndGame", _scoreEndGame);
    bind.Required("_win", _win);
    bind.Required("_lose", _lose);
    bind.Required("mapTitle", mapTitle_);
    bind.Required("_scoreText", _scoreText);
    bind.Required("_bestText", _bestText);
    bind.Required("_newRecorde", _newRecorde);
    bind.Required("_coinText", _coinText);
    bind.Required("_iconX2Coin", _iconX2Coin);
    bind.Required("_starEndGame", _starEndGame, kStars);
    bind.Required("_textStarEndGame", _textStarEndGame, kStars);
    bind.Required("_boxWingame", _boxWingame, kBoxSlots);
    bind.Required("_sprBox", _sprBox);
    bind.Required("_btOpenAll", _btOpenAll);
    bind.Required("_btVideo", _btVideo);
    bind.Required("_textVideos", _textVideos);
    bind.Required("_animVideo", _animVideo);
    bind.Required("_panelOutOfVideo", _panelOutOfVideo);
    bind.Action("Videos", &GameManager::Videos);
    bind.Action("OpenAllBox", &GameManager::OpenAllBox);
}

// Bonus map 1002 reads entry 2 of the bonus list; a normal map's id is its index.
int GameManager::WinCoins() const {
    return OnBonusMap() ? At(_listCoinWinStone, _idMap - kFirstBonusMap) : At(_listCoinWinGame, _idMap);
}

// The total is 0 until DoStart has counted the map's units, and the floor of 1 then avoids a
// division by zero.
float GameManager::KillRatio() const {
    return static_cast<float>(_countEnemyDie) / static_cast<float>(std::max(_countEnemyAllMap, 1));
}

// The first verdict stands: a loss after a win, or a second loss, is ignored. lost_ must be set
// before HoldResult, because BankResult pays a loss only when it sees the flag.
void GameManager::CallLose() {
    if (decided()) return;
    lost_ = true;
    HoldResult();
    Start(Lose());
}

Routine GameManager::Lose() {
    audioControl::Instance->SoundEff(audioControl::kLose);
    DrawVideoMultiplier();
    _buttonPanel->Hide();
    co_await Wait(0.1);

    _panelThongBao->Show();
    _panelLose->Play("Lost-Play");
    lossWords_->SetText(CustomLocalization::language() == CustomLocalization::kVietnamese ? "Thua" : "you lose");
    co_await Wait(1.25);

    // This must come before the count-up: its BankResult brings lossPaid_ up to date with the
    // latest kills, and an earlier reading could show less than was paid.
    ScoreAndBest();
    CountUp(lossPaid_, 0.5f);
    _lose->Show();
    RemindControl::_instance->CheckRemindUpgrade();
}

void GameManager::ScoreAndBest() {
    _panelThongBao->Hide();
    Time::scale = 1;
    ShowInterstitial();
    _gamePlay->Hide();
    mapTitle_->SetText(TitleOfMap(_idMap));
    // ShowScores reads back the stored best score and newRecord_, so both have to be settled
    // first.
    BankResult();
    ShowScores();
    // Making this object active ends the loop in HoldShow, and from then on PauseForBackground no
    // longer opens the pause panel.
    _scoreEndGame->Show();
    // Fills _listBoxEndGame, which the first-run lesson below looks at: with no box to open it
    // points straight to the way home.
    LayOutBoxes();
    if (Profile::IsFirstRun())
        SelectItem::Instance->_tut->ChangeButton(_listBoxEndGame.empty() ? TutorialGamePlay::kGoHome
                                                                         : TutorialGamePlay::kOpenBoxes);
    if (_checkWin) ShowWin();
    // Started after a loss as well, since the star for the kills does not need the win.
    Start(ShowStars());
}

// Banks the result as the battle is decided, and again at the end of every frame of the show that follows, for what its
// last shots add to the score and the kills: so that no way out of the show can lose what the screen has shown.
void GameManager::HoldResult() {
    // Called here as well as in the routine, because HoldShow waits before its first banking.
    BankResult();
    Start(HoldShow());
}

Routine GameManager::HoldShow() {
    while (!_scoreEndGame->active()) {
        co_await Wait(0);
        BankResult();
    }
}

// Stores and pays what the battle has earned, and at the end screen again for what the show's last moments added.
// Each part counts once.
void GameManager::BankResult() {
    StoreBestScore();
    if (!std::exchange(finishCounted_, true))
        DailyMissionControl::ScoreOnMission(DailyMissionControl::kBattlesFinished);
    // _checkWin is tested first, so a call made before the win leaves winPaid_ unset and the pay
    // still due.
    if (_checkWin && !std::exchange(winPaid_, true)) {
        // Map ids count from 0, so these are the tenth levels of worlds 1, 2 and 3.
        const bool endsEarlyWorld = _idMap == 9 || _idMap == 19 || _idMap == 29;
        if (endsEarlyWorld) AchievementControl::ScoreOnAchievement(AchievementControl::kWorldsWon, 1);
        Bank(WinPay());
    }
    // A loss pays by the kills, which its show's last shots may still add to.
    if (const int owed = lost_ ? LossCoins() - lossPaid_ : 0; owed > 0) {
        // LossCoins gives the whole sum owed so far, and only its rise is paid. With 1000 win
        // coins, half the kills owe 250 + 250 = 500; if late shots bring them to 60%, the sum is
        // 550 and 50 more is paid.
        lossPaid_ += owed;
        Bank(owed);
    }
    AwardStars();
}

int GameManager::LossCoins() const {
    const int earned = Truncate(KillRatio() * static_cast<float>(WinCoins()) * kLossCoinShare);
    return SaturatingAdd(earned, kConsolationCoins);
}

void GameManager::StoreBestScore() {
    const std::string key = Format("BestScore{}", _idMap);
    // A score equal to the stored best passes too and counts as a record.
    if (_score < Prefs().GetInt(key)) return;
    Prefs().SetInt(key, _score);
    newRecord_ = true;
}

void GameManager::ShowScores() {
    if (newRecord_) _newRecorde->Show();
    _scoreText->SetText(std::to_string(_score));
    _bestText->SetText(std::to_string(Prefs().GetInt(Format("BestScore{}", _idMap))));
}

void GameManager::LayOutBoxes() {
    // Silver boxes take the first slots and golden ones follow: two silver and one golden token
    // give silver in slots 0 and 1 and golden in slot 2.
    const int boxes = std::min(_countBoxSilver + _countBoxGolden, kBoxSlots);
    for (int slot = 0; slot < boxes; ++slot) {
        BoxInGame& box = *_boxWingame[slot];
        box._isGold = slot >= _countBoxSilver;
        box.object().Show();
        _checkOpen[slot] = true;
        // One entry per slot, in slot order, so an index here is also the slot in _boxWingame, and
        // the size is the number of boxes laid out.
        _listBoxEndGame.emplace_back(Instantiate(_sprBox[box._isGold], &box.object()));
    }
    DimOpenAllWhenDone();
}

void GameManager::DimOpenAllWhenDone() {
    const auto shown = std::span(_boxWingame).first(_listBoxEndGame.size());
    // all_of is true for an empty range, so a battle without boxes shows the button dimmed from
    // the start.
    const bool done = std::ranges::all_of(shown, [](const Ref<BoxInGame>& box) { return box->_check; });
    _btOpenAll->opacity = done ? kDimmed : 1;
}

void GameManager::OpenAllBox() {
    PlayClick();
    for (std::size_t slot = 0; slot < _listBoxEndGame.size(); ++slot) _boxWingame[slot]->ClickMe();
    if (Profile::IsFirstRun()) SelectItem::Instance->_tut->ChangeButton(TutorialGamePlay::kGoHome);
}

bool GameManager::CoinsDoubled() { return audioControl::Instance->_checkItem[audioControl::kCoinDoubler]; }

// BankResult pays this sum and ShowWin displays it; taking both from here keeps them equal.
int GameManager::WinPay() const { return SaturatingMul(WinCoins(), CoinsDoubled() ? 2 : 1); }

void GameManager::ShowWin() {
    CountUp(WinPay(), 1.5f);
    _iconX2Coin->SetActive(CoinsDoubled());
    _win->Show();
}

// The bonuses are paid with the stars, so that leaving before they light loses nothing; ShowStars counts them up. A
// star once earned stays so: health cannot fall after the battle is decided, and kills only grow.
void GameManager::AwardStars() {
    const bool healthy = PlayerControl::_instance->_hp >= kHealthForStar * PlayerControl::_hpMax;
    const std::array earned = {_checkWin, healthy, KillRatio() >= kKillsForStar};
    for (int star = 0; star < kStars; ++star) {
        // The exchange runs only for an earned star. One not yet earned keeps its flag false, so a
        // later kill can still win it.
        if (!earned[star] || std::exchange(_checkStar[star], true)) continue;
        StoreStar(_idMap, star);
        // Paid in each battle that earns the star, even if StoreStar found it stored from an
        // earlier one.
        if (kStarSteps[star].bonusPercent > 0) Bank(StarBonus(star));
    }
    if (Prefs().GetInt("CountStar") >= kStarsForRightSlot) Prefs().SetInt("UnlockMinigun1", 1);
}

// Of the map's own win coins, never doubled.
int GameManager::StarBonus(int star) const {
    // The product is taken in 64 bits so that it cannot overflow an int, and the division drops
    // the fraction: 30% of 1255 coins is 37650 / 100 = 376.
    return Saturate(std::int64_t{WinCoins()} * kStarSteps[star].bonusPercent / 100);
}

Routine GameManager::ShowStars() {
    for (int star = 0; star < kStars; ++star) {
        const StarStep& step = kStarSteps[star];
        co_await Wait(step.wait);
        // The wait has already passed, so a missing star leaves a gap and does not bring the next
        // one forward.
        if (!_checkStar[star]) continue;
        _starEndGame[star]->Show();
        audioControl::Instance->PickItem();
        _textStarEndGame[star]->color = kEarnedStarText;
        if (step.bonusPercent > 0) CountUp(StarBonus(star), 0.75f);
    }
    _checkVideos = true;
    _btVideo->opacity = 1;
}

void GameManager::DrawVideoMultiplier() {
    const int percent = Random().Int(0, 100);
    // A draw of 7 gives 2, 35 gives 3 and 80 gives 4. The result is kept in _indexVideos, so the
    // button's text and the later payment use the same number.
    _indexVideos = percent < 10 ? 2 : percent < 60 ? 3 : 4;
    _animVideo->SetEnabled(_indexVideos > 2);
    const std::string ask = CustomLocalization::ByLanguage<std::string>("?", "?", "？");  // full width in Japanese
    _textVideos->SetText(Format("{} {}{}", _indexVideos, engine::Trim(CustomLocalization::Get("55")), ask));
}

void GameManager::Videos() {
    PlayClick();
    if (!_checkVideos) return;
    PlayVideo(*this, [this] { Action1(); });
}

void GameManager::Action1() {
    // Cleared before the payment, so another press of the button finds no offer.
    _checkVideos = false;
    _btVideo->opacity = kDimmed;
    _animVideo->SetEnabled(false);
    // The battle's coins are banked already, so only the difference is paid: a multiplier of 3 on
    // 500 coins adds 1000, for 1500 in all.
    CongCoin(SaturatingMul(_coinWinGame, _indexVideos - 1), 1);
}

void GameManager::OutOfVideo() { _panelOutOfVideo->Restart("ComingSoon"); }
