/*
 * Opens normal and epic boxes from saved stock, and sells or gives normal ones for coins or a
 * video. Each opening goes through Open, which takes one from stock, draws a Tally, pays it and
 * only then shows it. A bought or video box is first added to the stock and then opened the same
 * way. Stock lives in Prefs and the waits in Profile; the Check methods redraw the buttons from
 * both.
 */
#include "rewards/lucky_box.h"

#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "rewards/achievements.h"
#include "rewards/claim_button.h"
#include "rewards/daily_missions.h"
#include "shell/audio_control.h"
#include "shell/figures.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

ENGINE_COMPONENT(LuckyBox);

namespace {

constexpr int kPrizeRolls = 10;  // one for each item; the rest are coins
constexpr int kNormalBoxPrice = 5000;
constexpr int kHourAsGoodAsOver = 3590;

enum Offer { kForCoins, kForVideo };
enum Word { kOpenWord = 640, kFreeWord, kBuyWord };

bool InStock(const char* key) { return Prefs().GetInt(key) > 0; }

// An hour under way, with _timeNormalBox above 0 and below 3590, is left running, so opening a
// bought box halfway through does not push the free one back. At 0, or from 3590 on, a new hour is
// stamped.
void StartFreeBoxHour() {
    if (Profile::_timeNormalBox > 0 && Profile::_timeNormalBox < kHourAsGoodAsOver) return;
    Prefs().SetString("TimeNormalBox", WallClock().Stamp());
    Profile::_checkTimeBox = true;
    Profile::_timeNormalBox = 0;
}

}  // namespace

// Draws at least one prize, then goes on while a roll reaches the number drawn. kNormal rolls 0 or
// 1: after one prize a 1 continues, after two nothing can, so a box holds 1 or 2. kEpic rolls 5 to
// 7: the first five checks always pass, 6 or 7 brings a seventh prize and then 7 an eighth, so a
// box holds 6 to 8.
LuckyBox::Tally LuckyBox::Draw(const Odds& odds, RandomStream& random) {
    Tally tally{};
    int drawn = 0;
    do {
        const int roll = random.Int(0, kPrizeRolls);
        // Rolls 0 to 5 give one of that item, kept one cell further on as cell 0 is for coins;
        // rolls 6 to 9 add coins.
        if (roll < kItemKinds)
            ++tally[1 + roll];
        else
            tally[0] += random.Int(odds.fewestCoins, odds.mostCoins + 1);
    } while (random.Int(odds.lowestRoll, odds.highestRoll + 1) >= ++drawn);
    return tally;
}

void LuckyBox::Bind(Binder& bind) {
    bind.Required("_panelClickBox", _panelClickBox);
    bind.Required("_panelBuyEpicBox", _panelBuyEpicBox);
    bind.Required("_panelOutOfCoin", _panelOutOfCoin);
    bind.Required("_btVideoBox", _btVideoBox);
    bind.Required("_panelOpen", _panelOpen);
    bind.Required("_openSound", _openSound);
    bind.Required("_reward", _reward);
    bind.Required("_valueRewardBox", _valueRewardBox);
    bind.Required("_btOpenNormalBox", _btOpenNormalBox);
    bind.Required("_btOpenEpicBox", _btOpenEpicBox);
    bind.Required("_btSprite", _btSprite);
    bind.Required("_textBtNormal", _textBtNormal);
    bind.Required("_textBtEpic", _textBtEpic);
    bind.Required("_countNormalBox", _countNormalBox);
    bind.Required("_countEpicBox", _countEpicBox);
    bind.Required("_khungTextNormal", _khungTextNormal);
    bind.Required("_khungTextEpic", _khungTextEpic);
    bind.Required("_freeIn", _freeIn);
    bind.Required("_timeNormalBox", _timeNormalBox);
    bind.Required("_timeVideoBox", _timeVideoBox);

    bind.Action("OpenNormalBox", &LuckyBox::OpenNormalBox);
    bind.Action("OpenEpicBox", &LuckyBox::OpenEpicBox);
    bind.Action("BuyNormalBox", &LuckyBox::BuyNormalBox);
}

void LuckyBox::OnEnabled() {
    CheckNormalBox();
    CheckEpicBox();
}

// The free box and the video box can come due while the player looks on.
void LuckyBox::OnFrame() { CheckNormalBox(); }

void LuckyBox::OpenNormalBox() {
    if (!InStock("NormalBox")) return _panelClickBox->Show();
    Open("NormalBox", kNormal, "Normal");
    // Stock is read again because Open has just taken one; the hour starts only once the last box
    // is gone.
    if (!InStock("NormalBox")) StartFreeBoxHour();
    CheckNormalBox();
}

void LuckyBox::OpenEpicBox() {
    if (!InStock("EpicBox")) return _panelBuyEpicBox->Show();
    Open("EpicBox", kEpic, "Epic");
    CheckEpicBox();
}

// The caller must have checked the stock, as this takes one without looking. The coins also count
// towards the daily missions.
void LuckyBox::Open(const char* stockKey, const Odds& odds, Name flourish) {
    Prefs().AddInt(stockKey, -1);
    const Tally tally = Draw(odds, Random());
    for (int item = 0; item < kItemKinds; ++item) Prefs().AddInt(Format("Item{}", item), tally[1 + item]);
    MenuControl::_instance->CongCoin(tally[0]);
    DailyMissionControl::ScoreCoinsGained(tally[0]);
    // SetReward comes before the flourish because it shows the panel that the flourish plays on.
    SetReward(tally);
    _panelOpen->Restart(flourish);
    if (!audioControl::Instance->_isMute) _openSound->Play();
}

// Cells follow the Tally's order, coins first, and a cell with nothing won is hidden.
void LuckyBox::SetReward(const Tally& list) {
    _panelOpen->object().Show();
    for (std::size_t cell = 0; cell < list.size(); ++cell) {
        _reward[cell]->SetActive(list[cell] > 0);
        _valueRewardBox[cell]->SetText(std::to_string(list[cell]));
    }
}

void LuckyBox::BuyNormalBox(int id) {
    if (id == kForCoins) {
        _panelClickBox->Hide();
        // Exactly 5000 coins are enough. The offer is closed by now, so the out-of-coin panel does
        // not open on top of it.
        if (Profile::_coin < kNormalBoxPrice) return _panelOutOfCoin->Show();
        MenuControl::_instance->CongCoin(-kNormalBoxPrice);
        AchievementControl::ScoreOnAchievement(AchievementControl::kCoinsSpent, kNormalBoxPrice);
        OpenAcquiredBox();
    } else if (id == kForVideo && InStock("VideoOpenBox")) {
        PlayVideo(*this, [this] { Action2(); });
    }
}

// A negative stock counts as 0 and the sum cannot overflow, so at least one box is there and
// OpenNormalBox opens it rather than showing the offer again.
void LuckyBox::OpenAcquiredBox() {
    Prefs().SetInt("NormalBox", SaturatingAdd(std::max(Prefs().GetInt("NormalBox"), 0), 1));
    OpenNormalBox();
}

void LuckyBox::Action2() {
    _panelClickBox->Hide();
    OpenAcquiredBox();
    // Spends the video offer and sets its wait back to the start, which dims the button at the
    // next redraw.
    Prefs().SetInt("VideoOpenBox", 0);
    Profile::_timeVideoOpenBox = 0;
    Profile::_checkTimeVideoOpenBox = true;
}

// Runs every frame while the tab is up, so it only reads state and draws. The count and the free
// box's countdown share the space: one shows with stock, the other without.
void LuckyBox::CheckNormalBox() {
    const bool inStock = InStock("NormalBox");
    _btOpenNormalBox->SetPicture(_btSprite[inStock ? 0 : 1]);
    _textBtNormal->SetText(CustomLocalization::Get(inStock ? kOpenWord : kFreeWord));
    _khungTextNormal->SetActive(inStock);
    _countNormalBox->SetText(std::to_string(Prefs().GetInt("NormalBox")));
    _freeIn->SetActive(!inStock);
    _timeNormalBox->SetText(BoxCountdownText(Profile::_timeNormalBox));

    const bool videoReady = InStock("VideoOpenBox");
    _btVideoBox->opacity = videoReady ? 1 : kSpentTint.a;
    _timeVideoBox->SetText(BoxCountdownText(Profile::_timeVideoOpenBox));
    _timeVideoBox->object().SetActive(!videoReady);
}

// Not run each frame: epic stock added elsewhere appears when the tab is next enabled or a box is
// opened.
void LuckyBox::CheckEpicBox() {
    const bool inStock = InStock("EpicBox");
    _btOpenEpicBox->SetPicture(_btSprite[inStock ? 0 : 1]);
    _textBtEpic->SetText(CustomLocalization::Get(inStock ? kOpenWord : kBuyWord));
    _khungTextEpic->SetActive(inStock);
    _countEpicBox->SetText(std::to_string(Prefs().GetInt("EpicBox")));
}
