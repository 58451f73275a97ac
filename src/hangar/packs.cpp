/*
 * Delivers a pack by its id: GrantPack finds the row in kPacks and calls the row's function with
 * the row's number. Some functions hand over to a panel and answer false if it does not exist; the
 * others write to the preferences or the wallet and refresh a panel only if there is one. Sound
 * and banner follow once the delivery has succeeded.
 */
#include "hangar/packs.h"

#include <algorithm>
#include <optional>

#include "engine/core/format.h"
#include "engine/services.h"
#include "hangar/equipment.h"
#include "hangar/shop/sale_offers.h"
#include "hangar/shop/sale_panel.h"
#include "hangar/shop/sale_reminder.h"
#include "hangar/shop/shop.h"
#include "hangar/shop/stamina_popup.h"
#include "hangar/upgrade/upgrade_control.h"
#include "rewards/claim_button.h"
#include "rewards/lucky_box.h"
#include "rewards/lucky_spin.h"
#include "shell/localisation.h"
#include "shell/menu/banner.h"
#include "shell/menu_control.h"

using namespace engine;

ENGINE_COMPONENT(GrantControl);

namespace {

constexpr int kReceivedText = 256;
constexpr int kStarsForRightSlot = 15;
constexpr int kSaleCoins = 120000;
constexpr int kSaleBattleItems = 5;

void AddCoins(int coins) {
    // The coins are static and can be added without a menu; only the display needs the instance.
    // Saturating keeps a very large balance from overflowing.
    MenuControl::_coin = SaturatingAdd(MenuControl::_coin, coins);
    if (MenuControl::_instance) MenuControl::_instance->ShowWallet();
}

// True only if the hangar is running and focused on this kind of gear, so that a delivery does not
// disturb a player who is looking at something else.
bool HangarShows(Gear gear) {
    const auto& hangar = UpgradeControl::_instance;
    return hangar && hangar->running() && hangar->focused().gear == gear;
}

// The kinds of pack. Each takes its row's number, and answers whether it could deliver.

bool Bundle(int id) {
    // The panel does the crediting, so without it nothing has been given and the answer must be
    // false.
    if (!ShopControl::_instance) return false;
    ShopControl::_instance->BuyPack(id);
    return true;
}

bool CoinPack(int id) {
    if (!ShopControl::_instance) return false;
    ShopControl::_instance->BuyCoin(id);
    return true;
}

bool Ship(int id) {
    // Stored first, so that the hangar finds the ship owned when it is refreshed.
    Equipment{Gear::ship, id}.Unlock();
    if (HangarShows(Gear::ship)) UpgradeControl::_instance->SelectPlayer();
    return true;
}

bool WingGun(int id) {
    Equipment{Gear::wingGun, id}.Unlock();
    // A delivered gun is fitted at once: on the left in any case, and on the right only from 15
    // stars on. With 14 stars the right slot keeps its gun.
    Prefs().SetInt("IdMinigunLeft", id);
    if (Prefs().GetInt("CountStar") >= kStarsForRightSlot) Prefs().SetInt("IdMinigunRight", id);
    if (HangarShows(Gear::wingGun)) UpgradeControl::_instance->CheckMiniGun(id);
    return true;
}

bool Sidekick(int id) {
    Equipment{Gear::sidekick, id}.Unlock();
    return true;
}

bool Stamina(int points) {
    if (!PanelStamina::_instance) return false;
    PanelStamina::_instance->GrantStamina(points);
    return true;
}

bool NormalBoxes(int count) {
    // Added before the panel is told to open one. Without a panel the boxes stay in the store,
    // which still counts as delivered.
    Prefs().AddInt("NormalBox", count);
    if (LuckyBox::_instance) LuckyBox::_instance->OpenNormalBox();
    return true;
}

bool EpicBoxes(int count) {
    Prefs().AddInt("EpicBox", count);
    if (LuckyBox::_instance) LuckyBox::_instance->OpenEpicBox();
    return true;
}

bool Spins(int count) {
    // The store holds the spins; the wheel only rereads them if it exists.
    Prefs().AddInt("CountSpin", count);
    if (Spin::_instance) Spin::_instance->CheckSpin();
    return true;
}

bool NoAds(int /*unused*/) {
    Prefs().SetInt("RemoveAds", 1);
    return true;
}

bool Starter(int idPack) {
    if (!SaleControl::_instance) return false;
    SaleControl::_instance->BuyPack(idPack);
    return true;
}

// Also the last step of SalePack, so hiding the reminder's offer applies to both.
bool SaleCoins(int coins) {
    AddCoins(coins);
    if (RemindControl::_instance) RemindControl::_instance->HideOffer();
    return true;
}

bool SalePack(int index) {
    const SaleOffer offer{index};
    // Every index in the table must belong to an offer that has content, as the result is used
    // unchecked.
    offer.content()->Unlock();
    // These are the stock keys of the item picker, so 5 of each are ready in the next item
    // selection.
    for (const char* item : {"Item4", "Item5"}) Prefs().AddInt(item, kSaleBattleItems);
    offer.MarkReceived();
    // On top of the equipment and items, each of these packs brings 120000 coins.
    return SaleCoins(kSaleCoins);
}

// Rows with 0 coins use this as well: the balance stays as it is, but the sale panel is closed.
bool SpecialCoins(int coins) {
    AddCoins(coins);
    if (SaleControl::_instance) SaleControl::_instance->Close();
    return true;
}

// alsoUnlocks only marks the item as owned. Unlike WingGun it fits nothing, so "saleofmonth7v1"
// leaves the chosen guns alone while "minigun4v1" puts gun 4 in the left slot.
struct Pack {
    std::string_view id;
    bool (*deliver)(int number);
    int number = 0;
    std::optional<Equipment> alsoUnlocks = std::nullopt;
};

// Ids have to be unique, since the search stops at the first match. Those for ships, wing guns and
// sidekicks must equal what Equipment::pack builds, so that an item on sale leads to its row.
constexpr Pack kPacks[] = {
    {"pack1", Bundle, 0},
    {"pack2", Bundle, 1},
    {"pack3", Bundle, 2},
    {"pack4", Bundle, 3},
    {"coin1", CoinPack, 0},
    {"coin2", CoinPack, 1},
    {"coin3", CoinPack, 2},
    {"coin4", CoinPack, 3},
    {"coin5", CoinPack, 4},
    {"player2", Ship, 2},
    {"player3", Ship, 3},
    {"player4", Ship, 4},
    {"player5", Ship, 5},
    {"minigun2v1", WingGun, 2},
    {"minigun3v1", WingGun, 3},
    {"minigun4v1", WingGun, 4},
    {"minigun5v1", WingGun, 5},
    {"minigun6v1", WingGun, 6},
    {"minigun7v1", WingGun, 7},
    {"minigun8v1", WingGun, 8},
    {"sidekick1", Sidekick, 1},
    {"sidekick2", Sidekick, 2},
    {"sidekick3", Sidekick, 3},
    {"sidekick4", Sidekick, 4},
    {"sidekick5", Sidekick, 5},
    {"sidekick6", Sidekick, 6},
    {"sidekick7", Sidekick, 7},
    {"stamina", Stamina, 10},
    {"normalbox", NormalBoxes, 10},
    {"1epicbox", EpicBoxes, 1},
    {"3epicbox", EpicBoxes, 3},
    {"10epicbox", EpicBoxes, 10},
    {"10spin", Spins, 10},
    {"remove_ads", NoAds},
    {"packsale0v1", Starter, SaleControl::kStarterPack},
    {"packsale1v1", SalePack, 0},
    {"packsale2v1", SalePack, 1},
    {"packsale3v1", SalePack, 2},
    {"packsale4v1", SalePack, 3},
    {"packsale5v1", SalePack, 4},
    {"packsale6v1", SalePack, 5},
    {"packsale7v1", SalePack, 6},
    {"packsale8v1", SaleCoins, 100000},
    {"packsale9v1", SaleCoins, 300000},
    {"packsale10v1", SaleCoins, 500000},
    {"packsale11v1", SaleCoins, 1000000},
    {"lastsalev1", SpecialCoins, 500000, Equipment{Gear::ship, 3}},
    {"saleofmonth0v1", SpecialCoins, 100000, Equipment{Gear::ship, 3}},
    {"saleofmonth1v1", SpecialCoins, 1000000},
    {"saleofmonth2v1", SpecialCoins, 500000},
    {"saleofmonth3v1", SpecialCoins, 300000},
    {"saleofmonth4v1", SpecialCoins, 0, Equipment{Gear::sidekick, 1}},
    {"saleofmonth5v1", SpecialCoins, 0, Equipment{Gear::sidekick, 2}},
    {"saleofmonth6v1", SpecialCoins, 0, Equipment{Gear::sidekick, 3}},
    {"saleofmonth7v1", SpecialCoins, 0, Equipment{Gear::wingGun, 4}},
    {"saleofmonth8v1", SpecialCoins, 0, Equipment{Gear::wingGun, 5}},
    {"saleofmonth9v1", SpecialCoins, 0, Equipment{Gear::wingGun, 6}},
    {"saleofmonth10v1", SpecialCoins, 0, Equipment{Gear::wingGun, 7}},
    {"saleofmonth11v1", SpecialCoins, 0, Equipment{Gear::wingGun, 8}},
};

}  // namespace

void GrantControl::Bind(Binder& bind) { bind.Action("GrantPack", &GrantControl::Grant); }

void GrantControl::GrantPack(const std::string& id) {
    const Pack* pack = std::ranges::find(kPacks, id, &Pack::id);
    // An unknown id ends here, before anything is given or played.
    if (pack == std::end(kPacks)) return platform::LogError(Format("there is no pack \"{}\"", id));
    if (!pack->deliver(pack->number)) return platform::LogError(Format("no panel can deliver the pack \"{}\"", id));
    // Comes after the delivery, so a pack that could not be delivered unlocks nothing either.
    if (pack->alsoUnlocks) pack->alsoUnlocks->Unlock();

    PlayClaimSound();
    // The sound plays anywhere, but the banner belongs to the menu and is left out when there is
    // none.
    if (MenuControl::_instance)
        MenuControl::_instance->CallNotiMission(NotificationBanner::kPack, CustomLocalization::Get(kReceivedText));
}
