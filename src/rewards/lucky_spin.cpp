/*
 * Runs the prize wheel and the tabs and popups around it. ClickSpin takes a spin, and
 * RandomRewardSpin draws the sector, pays the prize, fills the reward popup and turns the wheel to
 * match. EndSpin then plays the closing animation, EndAnim shows the popup, and Claim closes it
 * and lets the wallet figure catch up. The turn is thus only a show of a result already settled in
 * b.
 */
#include "rewards/lucky_spin.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "rewards/achievements.h"
#include "rewards/daily_missions.h"
#include "rewards/reward_popup.h"
#include "rewards/seven_day_login.h"
#include "shell/audio_control.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

ENGINE_COMPONENT(Spin);

namespace {

constexpr float kSectorDegrees = 360.f / Spin::kSectors;
constexpr float kShortestTurn = 3.75f;
constexpr float kLongestTurn = 5.5f;
constexpr int kRolls = 100;
constexpr int kPrizePictures = 9;

// Both rolls are included, so the chance in percent is lastRoll - firstRoll + 1: the epic box, 40
// to 41, has 2. The ranges together must cover 0 to 99 without gap or overlap. The picture is an
// index below kPrizePictures.
struct Prize {
    int firstRoll;
    int lastRoll;
    const char* stockKey;  // null for coins
    int count;
    int picture;
};

// By sector.
constexpr Prize kPrizes[Spin::kSectors] = {
    {5, 19, nullptr, 500, 0},     //
    {20, 24, "Item2", 1, 3},      //
    {25, 39, nullptr, 2000, 0},   //
    {42, 59, nullptr, 3000, 0},   //
    {40, 41, "EpicBox", 1, 8},    //
    {60, 64, "Item1", 1, 2},      //
    {65, 74, nullptr, 5000, 0},   //
    {90, 94, "Item3", 1, 4},      //
    {75, 89, nullptr, 10000, 0},  //
    {95, 97, nullptr, 15000, 0},  //
    {0, 4, "Item0", 1, 1},        //
    {98, 99, "NormalBox", 1, 7},  //
};

// Each sector is 30 degrees wide and centred on its stop, hence the half sector added: 14 degrees
// is still sector 0, 16 is sector 1, and 350 wraps back to 0.
int SectorUnderPointer(float angle) { return Truncate(WrapDegrees(angle + kSectorDegrees / 2) / kSectorDegrees); }

bool CloseIfOpen(const Ref<Object>& popup) {
    if (!popup->activeSelf()) return false;
    popup->Hide();
    return true;
}

}  // namespace

// The table is in wheel order, not roll order, so it is searched: 41 gives sector 4 and 42 gives
// sector 3. A roll that no sector holds throws.
int Spin::SectorOfRoll(int roll) {
    for (int sector = 0; sector < kSectors; ++sector)
        if (roll >= kPrizes[sector].firstRoll && roll <= kPrizes[sector].lastRoll) return sector;
    ThrowOutsideTable(roll, kRolls);
}

void Spin::Bind(Binder& bind) {
    bind.Required("_circle", _circle);
    bind.Required("_otherAngle", _otherAngle);
    bind.Required("_sectorPicture", _sectorPicture);
    bind.Required("_sectorCount", _sectorCount);
    bind.Required("_rewardSprite", _rewardSprite, kPrizePictures);
    bind.Required("_anim", _anim);
    bind.Required("_animButtonSpin", _animButtonSpin);
    bind.Required("_countSpin", _countSpin);
    bind.Required("_block", _block);
    bind.Required("_panelSpin", _panelSpin);
    bind.Required("_panelBox", _panelBox);
    bind.Required("_panelOutOfSpin", _panelOutOfSpin);
    bind.Required("_panelOutOfCoin", _panelOutOfCoin);
    bind.Required("_panelRewardEpicbox", _panelRewardEpicbox);
    bind.Required("_panelOpen", _panelOpen);
    bind.Required("_panelClickBox", _panelClickBox);
    bind.Required("_panelBuyEpicBox", _panelBuyEpicBox);

    bind.Action("OpenSpin", &Spin::OpenSpin);
    bind.Action("OpenBox", &Spin::OpenBox);
    bind.Action("ClickSpin", &Spin::ClickSpin);
    bind.Action("EndAnim", &Spin::EndAnim);
    bind.Action("VideoFreeSpin", &Spin::VideoFreeSpin);
    bind.Action("BuySpinCoin", &Spin::BuySpinCoin);
    bind.Action("Claim", &Spin::Claim);
    bind.Action("DisAblePopup", &Spin::DisAblePopup);
}

void Spin::OnCreated() {
    _instance = this;
    for (int sector = 0; sector < kSectors; ++sector) {
        const Prize& prize = kPrizes[sector];
        _sectorPicture[sector]->SetPicture(At(_rewardSprite, prize.picture));
        // Items are marked with a times sign; coins show the bare sum.
        _sectorCount[sector]->SetText((prize.stockKey != nullptr ? "×" : "") + std::to_string(prize.count));
    }
}

// Back closes the whole panel, whatever is open on it.
void Spin::OnEnabled() {
    for (const Ref<Object>& popup : {_panelOutOfSpin, _panelOpen, _panelClickBox, _panelBuyEpicBox}) CloseIfOpen(popup);
    OpenSpin();
}

void Spin::CheckSpin() {
    const int spins = Prefs().GetInt("CountSpin");
    _countSpin->SetText(std::to_string(spins));
    SetPulsing(*_animButtonSpin, spins > 0);
}

// Takes a negative count too, which is how ClickSpin spends one; the label and the button's pulse
// follow at once.
void Spin::AddSpins(int count) {
    Prefs().AddInt("CountSpin", count);
    CheckSpin();
}

void Spin::OpenSpin() {
    PlayClick();
    _panelSpin->Show();
    _panelBox->Hide();
    CheckSpin();
}

void Spin::OpenBox() {
    PlayClick();
    _panelSpin->Hide();
    _panelBox->Show();
}

void Spin::ClickSpin() {
    if (Prefs().GetInt("CountSpin") <= 0) return OpenPanelBuySpin();
    AddSpins(-1);
    // The blocker goes up before the turn starts, so taps during it cannot spend another spin.
    _block->Show();
    RandomRewardSpin();
    DailyMissionControl::ScoreOnMission(DailyMissionControl::kSpins);
}

// The prize is paid as the spin is spent, so that no way out of the turn or its popup can lose it; the hub's figure
// keeps it hidden until the claim.
void Spin::RandomRewardSpin() {
    b = SectorOfRoll(Random().Int(0, kRolls));
    // PayPrize reads b, so the sector must be drawn first.
    PayPrize();
    const Prize& prize = kPrizes[b];
    const float pictureScale = prize.stockKey == nullptr ? RewardPopup::kSmallPicture : 1;
    _panelRewardEpicbox->Fill(At(_rewardSprite, prize.picture), prize.count, pictureScale);

    // Each sector stops 30 degrees after the one before, counted from _otherAngle: sector 4 stops
    // 120 degrees beyond it.
    const float stop = _otherAngle + kSectorDegrees * static_cast<float>(b);
    TweenValue(0, stop, Random().Float(kShortestTurn, kLongestTurn), [this](float angle) { TurnTo(angle); })
        .Eased(EaseType::easeInOutCubic)
        .Then([this] { EndSpin(); });
}

void Spin::TurnTo(float angle) {
    // The old sector is read before the wheel moves. A step that crosses several spokes at once
    // still ticks only once.
    const int before = SectorUnderPointer(_circle->localAngles().z);
    SetRotation(angle);
    if (SectorUnderPointer(angle) != before) audioControl::Instance->SoundEff(audioControl::kSoftClick);
}

void Spin::EndSpin() {
    // The animator is switched on only for this closing animation, and DisableAnim turns it off
    // again. EndAnim is reached by its bound name, not by a call from here.
    _anim->SetEnabled(true);
    _anim->Restart("LuckySpin");
}

// The blocker stays up until the popup takes its place, so that no second turn can replace the prize.
void Spin::EndAnim() {
    _panelRewardEpicbox->object().Show();
    _block->Hide();
    // Back to 0, where the next turn starts.
    SetRotation(0);
    // Stopping the earlier routine keeps a single switch-off pending, counted from the latest
    // EndAnim.
    StopRoutine("DisableAnim");
    Start(DisableAnim(), "DisableAnim");
}

Routine Spin::DisableAnim() {
    co_await Wait(1);
    _anim->SetEnabled(false);
}

void Spin::VideoFreeSpin() {
    PlayVideo(*this, [this] { Action1(); });
}

void Spin::BuySpinCoin(int index) {
    _panelOutOfSpin->Hide();
    // The price itself is enough. The coins are counted as spent only after this check.
    if (MenuControl::_coin < index) return _panelOutOfCoin->Show();
    AchievementControl::ScoreOnAchievement(AchievementControl::kCoinsSpent, index);
    MenuControl::_instance->CongCoin(-index);
    AddSpins(1);
}

void Spin::Claim() {
    // With the popup already closed a second tap ends here, so it cannot present another chest.
    if (!CloseIfOpen(_panelRewardEpicbox->object())) return;
    PlayClaimSound();
    // The chests, the wheel and the seven days have each paid what the popup presents.
    if (DailyMissionControl::_instance && DailyMissionControl::_instance->object().active())
        DailyMissionControl::_instance->CompleteProcess();  // and presents the next chest
    else
        MenuControl::_instance->CatchUpWallet();
}

// Coins are added to the balance directly instead of through CongCoin, which leaves the shown
// figure behind until Claim calls CatchUpWallet. The sum stops at the integer limit instead of
// wrapping.
void Spin::PayPrize() {
    const Prize& prize = kPrizes[b];
    if (prize.stockKey != nullptr) {
        Prefs().AddInt(prize.stockKey, prize.count);
    } else {
        MenuControl::_coin = SaturatingAdd(MenuControl::_coin, prize.count);
        DailyMissionControl::ScoreCoinsGained(prize.count);
    }
}

// Closes at most one popup a call, in the order tested. While a reward is pending it closes none.
void Spin::DisAblePopup() {
    if (PendingReward::Any() || CloseIfOpen(_panelOutOfSpin)) return;
    if (CloseIfOpen(_panelOpen)) return PlayClaimSound();
    if (!CloseIfOpen(_panelClickBox)) CloseIfOpen(_panelBuyEpicBox);
}
