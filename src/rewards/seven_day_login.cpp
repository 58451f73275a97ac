/*
 * Pays the daily login gift and draws the strip that shows it. Two saved numbers drive it:
 * Login7Days picks today's cell, and Check7DaysReward is nonzero once its gift is taken. Enabling
 * the panel fixes the cell in _id and redraws; Claim presents the gift, then pays it and redraws.
 */
#include "rewards/seven_day_login.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "rewards/claim_button.h"
#include "rewards/reward_popup.h"
#include "shell/menu_control.h"

using namespace engine;

ENGINE_COMPONENT(Longin7Days);

namespace {

// The last day pays its coins only to a player who already owns its ship.
constexpr int kCoins[Longin7Days::kDays] = {5000, 8000, 10000, 13000, 15000, 20000, 50000};
constexpr int kShipDay = Longin7Days::kDays - 1;
constexpr const char* kShipKey = "UnlockPlayer1";
constexpr float kMarkerMargin = 20;

// The saved count starts at one and cells at zero: 1 gives cell 0, while 0 gives -1, which HasGift
// turns down.
int Today() { return SaturatingAdd(Prefs().GetInt("Login7Days"), -1); }
bool HasGift(int day) { return day >= 0 && day < Longin7Days::kDays; }
bool GivesShip(int day) { return day == kShipDay && Prefs().GetInt(kShipKey) == 0; }
bool TakenToday() { return Prefs().GetInt("Check7DaysReward") != 0; }

}  // namespace

void Longin7Days::Bind(Binder& bind) {
    bind.Required("_listDay", _listDay);
    bind.Required("_tich", _tich);
    bind.Required("_giftText", _giftText);
    bind.Required("_rewardSpr", _rewardSpr);
    bind.Required("_nextDay", _nextDay);
    bind.Required("_claimBt", _claimBt);
    bind.Required("_panelRewardSpin", _panelRewardSpin);
    bind.Action("Claim", &Longin7Days::Claim);
}

void Longin7Days::OnCreated() {
    _instance = this;
    for (int day = 0; day < kShipDay; ++day) _giftText[day]->SetText(std::to_string(kCoins[day]));
}

void Longin7Days::OnEnabled() {
    _id = Today();
    CheckReward();
}

void Longin7Days::CheckReward() {
    const bool waiting = HasGift(_id) && !TakenToday();
    // With _id 2, cells 0 and 1 are ticked, and cell 2 joins them once taken. Past the last day
    // all seven are.
    for (int day = 0; day < kDays; ++day) _tich[day]->SetActive(day < _id || (day == _id && !waiting));
    SetAvailable(*_claimBt, waiting);

    Object& marker = _nextDay->object();
    marker.SetActive(waiting);
    if (!waiting) return;
    marker.SetLocalPosition(_listDay[_id]->localPosition());
    marker.SetSize(_listDay[_id]->size() + kMarkerMargin);
}

void Longin7Days::Claim() {
    PlayClaimSound();
    if (TakenToday() || !HasGift(_id)) return;
    // A player who owns the ship gets 50000 coins on the last day (_id 6), under picture 5,
    // because picture 6 is the ship's.
    if (GivesShip(_id))
        _panelRewardSpin->Present(_rewardSpr[kShipDay], 1, RewardPopup::kSmallPicture);
    else
        _panelRewardSpin->Present(_rewardSpr[std::min(_id, kShipDay - 1)], kCoins[_id], RewardPopup::kSmallPicture);
    // Has to follow the choice above: paying sets kShipKey, after which GivesShip is false and the
    // popup would present coins.
    PayToday();
}

// With the popup that presents it, so that no way out of the popup can lose it.
void Longin7Days::PayToday() {
    Prefs().SetInt("Check7DaysReward", 1);
    if (GivesShip(_id))
        Prefs().SetInt(kShipKey, 1);
    else if (HasGift(_id))
        MenuControl::_instance->CongCoin(kCoins[_id]);
    CheckReward();
}
