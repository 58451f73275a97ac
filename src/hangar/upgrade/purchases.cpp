// What the upgrade screen's buttons do: buy a level, unlock, equip.

#include <algorithm>

#include "engine/render/text.h"
#include "engine/services.h"
#include "hangar/packs.h"
#include "hangar/upgrade/stat_row.h"
#include "hangar/upgrade/upgrade_control.h"
#include "rewards/achievements.h"
#include "rewards/daily_missions.h"
#include "shell/audio_control.h"
#include "shell/first_run/overlay.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

namespace {

constexpr std::array kLockedText = {70, 69, 255};  // by Gear

}  // namespace

void UpgradeControl::BindButtons(Binder& bind) {
    bind.Required("_buttons", _buttons);
    bind.Required("_btPurchase", _btPurchase);
    bind.Required("_btImg", _btImg);
    bind.Required("_btSpr", _btSpr);
    bind.Required("_btInk", _btInk);
    bind.Required("_btOnwed", _btOnwed);
    bind.Required("_btUnLock", _btUnLock);
    bind.Required("_btCoin", _btCoin);
    bind.Required("_btUnlockVideo", _btUnlockVideo);
    bind.Required("_textVideo", _textVideo);
    bind.Required("_btPack", _btPack);
    bind.Required("_panelOutOfCoin", _panelOutOfCoin);

    bind.Action("BtAttack", &UpgradeControl::BtAttack);
    bind.Action("BtHealth", &UpgradeControl::BtHealth);
    bind.Action("BtUltimate", &UpgradeControl::BtUltimate);
    bind.Action("BtAttackMinigun", &UpgradeControl::BtAttackMinigun);
    bind.Action("BtAttackSidekick", &UpgradeControl::BtAttackSidekick);
    bind.Action("SelectPlayer", &UpgradeControl::SelectPlayer);
    bind.Action("CoinUnlock", &UpgradeControl::CoinUnlock);
    bind.Action("Video", &UpgradeControl::Video);
    bind.Action("TakePack", &UpgradeControl::TakePack);
}

void UpgradeControl::BtAttack() { BuyLevel(Stat::attack); }

void UpgradeControl::BtHealth() { BuyLevel(Stat::health); }

void UpgradeControl::BtUltimate() { BuyLevel(Stat::ultimate); }

// The mission scores the press and not the purchase: BuyLevel reports no result, so a press
// refused for price, lock or level cap counts too.
void UpgradeControl::BtAttackMinigun() {
    BuyLevel(Stat::wingGunAttack);
    DailyMissionControl::ScoreOnMission(DailyMissionControl::kWingGunUpgradePresses);
}

void UpgradeControl::BtAttackSidekick() {
    BuyLevel(Stat::sidekickAttack);
    DailyMissionControl::ScoreOnMission(DailyMissionControl::kSidekickUpgradePresses);
}

// Every refusal returns before anything is charged, scored or raised. The checks run from a
// missing row, through ownership and the level cap, to the price.
void UpgradeControl::BuyLevel(Stat stat) {
    PlayClick();
    const Equipment item = focused();
    const auto& rows = ViewOf(item.gear).rows;
    const auto row = std::ranges::find(rows, stat, [](const auto& each) { return each->stat; });
    if (row == rows.end()) return;
    if (!item.owned())
        return MenuControl::_instance->ShowNotice(CustomLocalization::Get(kLockedText[static_cast<int>(item.gear)]));

    const int level = LevelOf(stat, item.id);
    // At the cap there is no next level to price, so this must come before PriceAt.
    if (level == MaxLevel(stat)) return;
    const int price = (*row)->PriceAt(level);
    // Having exactly the price is enough: 500 coins buy a level that costs 500.
    if (MenuControl::_coin < price) {
        PlayClick();
        return _panelOutOfCoin->Show();
    }

    if (item.gear != Gear::sidekick) audioControl::Instance->SoundEff(audioControl::kUpgrade);
    DailyMissionControl::ScoreOnMission(DailyMissionControl::kUpgrades);
    AchievementControl::ScoreOnAchievement(AchievementControl::kUpgrades, 1);
    AchievementControl::ScoreOnAchievement(AchievementControl::kCoinsSpent, price);
    MenuControl::_instance->CongCoin(-price);
    // The level rises before Refresh, because the rows read it again when they are drawn.
    RaiseLevel(stat, item.id);
    (*row)->Celebrate();
    Refresh();
}

void UpgradeControl::SelectPlayer() {
    PlayClick();
    // While the tutorial shows, it takes the press, and nothing is equipped or unequipped.
    if (TutControl& tutorial = *MenuControl::_instance->_tutorial; tutorial.shown()) return tutorial.Advance();
    const Equipment item = focused();
    // Wing guns and sidekicks toggle, with 0 as the id of an empty slot: if the left slot holds
    // gun 4, a press writes 0 and the next writes 4. A ship can only be replaced by another, and
    // an item that is not owned leaves the slot as it was.
    if (item.gear != Gear::ship && IsEquipped(item))
        Prefs().SetInt(EquipKey(), 0);
    else if (item.owned())
        Prefs().SetInt(EquipKey(), item.id);
    // Refresh compares cards with the stored id, so it follows the write.
    Refresh();
    MenuControl::_instance->CheckPlayer();
}

void UpgradeControl::CoinUnlock() {
    const Equipment item = focused();
    // An owned item is turned away here, so a second press cannot charge for it again.
    if (item.owned() || !item.soldForCoins()) return;
    if (MenuControl::_coin < Equipment::kCoinUnlockPrice) return MenuControl::_instance->_panelOutOfCoin->Show();
    item.Unlock();
    MenuControl::_instance->CongCoin(-Equipment::kCoinUnlockPrice);
    Refresh();
}

void UpgradeControl::Video() {
    const Equipment item = focused();
    if (!item.videoUnlock()) return;
    // The callback holds its own copy of the item, so the video counts for the one focused at the
    // press, even if the focus has moved since.
    PlayVideo(*this, [this, item] {
        item.CountVideo();
        Refresh();
    });
}

void UpgradeControl::TakePack() {
    GrantControl::GrantPack(focused().pack());
    Refresh();
}

bool UpgradeControl::CloseOutOfCoin() {
    // Read before hiding, since afterwards the answer would be false whatever the panel had been.
    const bool open = _panelOutOfCoin->active();
    _panelOutOfCoin->Hide();
    return open;
}
