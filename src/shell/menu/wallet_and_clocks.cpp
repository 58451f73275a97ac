/*
 * Keeps the coin figure on show apart from the balance, so that it can count towards it, and runs
 * the hub's clocks. Coins from a free video go through CongCoin like other changes.
 * OnlineAndStamina lets one step through per real second and then updates badges and stamina text.
 */
#include "engine/core/format.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "shell/audio_control.h"
#include "shell/figures.h"
#include "shell/free_coin_video.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

void MenuControl::CongCoin(int target) {
    ChangeWallet(*this, target, [this](int figure) { _coinTextValue = figure; });
}

void MenuControl::ShowWallet() {
    // A count still running would overwrite the figure set below.
    object().CancelTweens();
    _coinTextValue = _coin;
}

void MenuControl::CatchUpWallet() {
    CountFigure(*this, _coinTextValue, _coin, kWalletCountSeconds, [this](int figure) { _coinTextValue = figure; });
}

void MenuControl::WatchVideo() {
    PlayClick();
    PlayVideo(*this, [this] { Action1(); });
}

void MenuControl::Action1() {
    // Collecting comes before the label, which then shows the state after this video.
    CongCoin(FreeCoinVideo::Collect(_freeCoinValue));
    _priceOfVideo->SetText(FreeCoinVideo::Label(_freeCoinValue));
}

void MenuControl::OnlineAndStamina() {
    if (!Time::ReachedReal(_timeRightNow + 1)) return;
    // Restarts from now, not from the last mark plus one, so a stall of five seconds gives one
    // step and not five.
    _timeRightNow = Time::realNow();

    const Arrivals arrived = AdvanceOneSecond();
    // The profile's step is done even when the hub is gone, but its badges and texts must not be
    // touched then.
    if (!alive()) return;
    if (arrived.onlineReward) _chamThanOnline->Show();
    if (arrived.normalBox) _chamThanBox->Show();
    ShowClocks();
}

void MenuControl::ShowClocks() {
    constexpr int kSalePacks = 9;
    if (_iconSale && !_checkIconSale) _iconSale->SetActive(AnyPackOnSale(kSalePacks));
    _staminaMainMenu->SetText(StaminaText(_stamina, _timeStamina));
}

// With 9 it reads the keys from GetPackSale0v1 to GetPackSale8v1 and stops at the first that holds
// 1.
bool MenuControl::AnyPackOnSale(int below) {
    for (int pack = 0; pack < below; ++pack)
        if (Prefs().GetInt(Format("GetPackSale{}v1", pack)) == 1) return true;
    return false;
}

void MenuControl::DoOnApplicationPause(bool pause) { pause ? Save() : Restore(); }

void MenuControl::ResetOnlineRewards() {
    Prefs().DeleteKey("Time");
    // The key is deleted even without a hub, which is needed just for the badge.
    if (_instance) _instance->_chamThanOnline->Hide();
}
