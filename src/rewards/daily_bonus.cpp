/*
 * Runs the gift calendar. When the panel is enabled, CheckDay loads the cell from IdBonus and
 * Redraw shows covers, marker and buttons. A claim, plain or doubled by a video, goes through
 * GetReward, which pays the gift, opens the popup and moves IdBonus on. CheckBonus marks the day
 * as taken until the daily missions clear it at the start of a new day, so the calendar relies on
 * them to move forward.
 */
#include "rewards/daily_bonus.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "rewards/daily_missions.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

ENGINE_COMPONENT(DailyBonusControl);

namespace {

constexpr int kComeBackText = 602;
constexpr int kPressClaimText = 603;

struct Gift {
    const char* key;  // of the stock or the unlock; null for coins
    int picture;
    int spareBoxes = 0;  // of an unlock: the epic boxes that stand in for it when it is owned already

    bool isUnlock() const { return spareBoxes > 0; }
};

// The number after the key is an index into _itemSprite, so it must stay below kGiftPictures.
constexpr Gift kCoins{nullptr, 6};
constexpr Gift kCoinDoubler{"Item0", 0};
constexpr Gift kPowerBoost{"Item1", 1};
constexpr Gift kMagnet{"Item2", 2};
constexpr Gift kHealthDoubler{"Item3", 3};
constexpr Gift kNormalBox{"NormalBox", 7};
constexpr Gift kEpicBox{"EpicBox", 8};
// The third number makes this an unlock, because isUnlock tests for spare boxes. An unlock
// declared without it would be paid as a stock.
constexpr Gift kWingGun{"UnlockMinigun6", 9, 1};
constexpr Gift kShip{"UnlockPlayer2", 10, 2};

// Indexed by cell, seven to a line: the wing gun is cell 13, the ship cell 20 and the last epic
// box cell 27. _price must follow the same order.
constexpr Gift kCalendar[DailyBonusControl::kDays] = {
    kCoins, kCoins, kHealthDoubler, kMagnet,      kNormalBox, kCoins, kEpicBox,  //
    kCoins, kCoins, kPowerBoost,    kMagnet,      kNormalBox, kCoins, kWingGun,  //
    kCoins, kCoins, kCoinDoubler,   kPowerBoost,  kNormalBox, kCoins, kShip,     //
    kCoins, kCoins, kHealthDoubler, kCoinDoubler, kNormalBox, kCoins, kEpicBox,  //
};

bool TakenToday() { return Prefs().GetInt("CheckBonus") != 0; }
std::string Times(int count) { return "×" + std::to_string(count); }

}  // namespace

void DailyBonusControl::Bind(Binder& bind) {
    bind.Required("_price", _price);
    bind.Required("_itemSprite", _itemSprite, kGiftPictures);
    bind.Required("_day", _day);
    bind.Required("_black", _black);
    bind.Required("_picture", _picture);
    bind.Required("_text", _text);
    bind.Required("_nextDay", _nextDay);
    bind.Required("_btClaim", _btClaim);
    _claimLooks.Bind(bind);
    bind.Required("_animButtonClaim", _animButtonClaim);

    bind.Required("_popupReward", _popupReward);
    bind.Required("_miniGun1Reward", _miniGun1Reward);
    bind.Required("_itemParentObj", _itemParentObj);
    bind.Required("_parentItem", _parentItem);
    bind.Required("_itemReward", _itemReward);
    bind.Required("_valueItemReward", _valueItemReward);
    bind.Required("_parentMoreCoin", _parentMoreCoin);
    bind.Required("_valueMoreCoin", _valueMoreCoin);

    bind.Action("BtClaim", &DailyBonusControl::BtClaim);
    bind.Action("X2Video", &DailyBonusControl::X2Video);
    bind.Action("CombackNextDay", &DailyBonusControl::CombackNextDay);
}

void DailyBonusControl::OnCreated() {
    for (int cell = 0; cell < kDays; ++cell) {
        const Gift& gift = kCalendar[cell];
        _picture[cell]->SetPicture(_itemSprite[gift.picture]);
        // Coins show a bare number and items a count. An unlock shows ×1, as its _price holds the
        // coins for a player who owns it.
        _text[cell]->SetText(gift.key == nullptr ? std::to_string(_price[cell])
                                                 : Times(gift.isUnlock() ? 1 : _price[cell]));
    }
}

void DailyBonusControl::CheckDay() {
    id = Prefs().GetInt("IdBonus");
    // An index outside the calendar restarts it at cell 0. This is also how 28, left by the last
    // claim, wraps round.
    if (id < 0 || id >= kDays) id = 0;
    Prefs().SetInt("IdBonus", id);
    Redraw();
}

void DailyBonusControl::Redraw() {
    // Covers follow the saved IdBonus and not id, so today's cell is covered as soon as it is
    // claimed, while id still points to it.
    for (int cell = 0; cell < kDays; ++cell) _black[cell]->SetActive(cell < Prefs().GetInt("IdBonus"));
    _nextDay->SetActive(!TakenToday());
    _nextDay->SetLocalPosition(_day[id]->localPosition());
    _claimLooks.Show(*_btClaim, !TakenToday());
    SetAvailable(*_animButtonClaim, CanDouble());
}

bool DailyBonusControl::CanDouble() const {
    // Unlocks can't be doubled, and the video comes out of the same daily allowance as the mission
    // rerolls.
    return !TakenToday() && !kCalendar[id].isUnlock() && DailyMissionControl::HasVideosLeft();
}

void DailyBonusControl::BtClaim() {
    PlayClaimSound();
    GetReward(1);
}

void DailyBonusControl::X2Video() {
    if (!CanDouble()) return;
    PlayVideo(*this, [this] { Action(); });
}

void DailyBonusControl::Action() {
    // Counts the video against the limit that HasVideosLeft checks.
    Prefs().AddInt("CountReset", 1);
    GetReward(2);
}

void DailyBonusControl::GetReward(int multiplier) {
    if (TakenToday()) return;
    // The day is marked as taken before anything is paid, so a second call, such as a video ending
    // after a plain claim, returns above without paying.
    Prefs().SetInt("CheckBonus", 1);

    const Gift& gift = kCalendar[id];
    // A price of 100 doubles to 200; a product too large for an int saturates.
    const int amount = SaturatingMul(_price[id], multiplier);
    if (gift.key == nullptr) {
        Present(gift.picture, 0, amount);
    } else if (!gift.isUnlock()) {
        Prefs().AddInt(gift.key, amount);
        Present(gift.picture, amount, 0);
    } else if (Prefs().GetInt(gift.key) == 0) {
        Prefs().SetInt(gift.key, 1);
        Present(gift.picture, 1, 0);
    } else {
        // The unlock is owned already: the ship, for example, turns into two epic boxes plus the
        // cell's _price in coins.
        Prefs().AddInt(kEpicBox.key, gift.spareBoxes);
        Present(kEpicBox.picture, gift.spareBoxes, _price[id]);
    }

    // Claiming cell 27 brings the index to 28, and CheckDay starts the calendar over. On other
    // days id keeps the claimed cell until the panel is next enabled, so that CombackNextDay still
    // treats tomorrow's cell as a later one.
    if (Prefs().AddInt("IdBonus", 1) == kDays)
        CheckDay();
    else
        Redraw();
}

// The coins are paid with the items, as the popup presents them, so that no way out of the popup can lose them.
void DailyBonusControl::Present(int picture, int count, int coins) {
    if (coins > 0) MenuControl::_instance->CongCoin(coins);
    // A part of the popup with nothing in it is hidden: a coin gift has a count of 0, a stock item
    // has 0 coins.
    _parentItem->SetActive(count > 0);
    _itemReward->SetPicture(_itemSprite[picture]);
    _valueItemReward->SetText(std::to_string(count));
    _parentMoreCoin->SetActive(coins > 0);
    _valueMoreCoin->SetText(std::to_string(coins));
    // The popup is shared with the wing-gun slot, so that content is hidden before the gift is
    // shown.
    _miniGun1Reward->Hide();
    _itemParentObj->Show();
    _popupReward->Show();
}

// Cells before today's get no answer, nor does today's once it is taken.
void DailyBonusControl::CombackNextDay(int i) {
    if (i > id)
        MenuControl::_instance->ShowNotice(CustomLocalization::Get(kComeBackText));
    else if (i == id && !TakenToday())
        MenuControl::_instance->ShowNotice(CustomLocalization::Get(kPressClaimText));
}
