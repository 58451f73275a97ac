/*
 * Shows the shop's two tabs and pays out what was bought. The preference store holds a receipt for
 * each coin pack, which decides both the doubled first payment and its label, so ShowReceipts
 * reads the store again whenever a tab opens or a coin pack is paid out.
 */
#include "hangar/shop/shop.h"

#include "engine/core/format.h"
#include "engine/services.h"
#include "rewards/daily_missions.h"
#include "shell/menu_control.h"

using namespace engine;

ENGINE_COMPONENT(ShopControl);

namespace {

std::string ReceiptKey(int coinPack) { return Format("CheckPurchase{}", coinPack); }

// A receipt of 0 counts as not bought yet.
bool PaysDouble(int coinPack) { return Prefs().GetInt(ReceiptKey(coinPack)) == 0; }

}  // namespace

void ShopControl::Bind(Binder& bind) {
    bind.Required("_panelCoin", _panelCoin);
    bind.Required("_panelPack", _panelPack);
    bind.Required("_btCoinShop", _btCoinShop);
    bind.Required("_btPackShop", _btPackShop);
    bind.Required("_coinSpr", _coinSpr);
    bind.Required("_coinShop", _coinShop);
    bind.Required("_textFirstTime", _textFirstTime);
    bind.Required("_coinPackShop", _coinPackShop);
    bind.Required("_staminaPackShop", _staminaPackShop);
    // Binds _countItem0 to _countItem5, one row for each item with a number for each bundle.
    for (int item = 0; item < kBundleItems; ++item) bind.Required(Format("_countItem{}", item), _countItem[item]);
    bind.Required("_removeAds", _removeAds);
    bind.Required("_adsRemoved", _adsRemoved);
    bind.Action("OpenShopCoin", &ShopControl::OpenShopCoin);
    bind.Action("OpenShopPack", &ShopControl::OpenShopPack);
    bind.Action("ShowReceipts", &ShopControl::ShowReceipts);
}

// The request for the coin tab is used up here, so the next opening shows the bundles unless it is
// made again.
void ShopControl::OnEnabled() { ShowTab(std::exchange(MenuControl::_checkOpenShop, false)); }

void ShopControl::ShowTab(bool coins) {
    _panelCoin->SetActive(coins);
    _panelPack->SetActive(!coins);
    _btCoinShop->SetPicture(_coinSpr[coins ? 1 : 0]);
    _btPackShop->SetPicture(_coinSpr[coins ? 0 : 1]);
    ShowReceipts();
}

void ShopControl::ShowReceipts() {
    for (int id = 0; id < kCoinPacks; ++id) _textFirstTime[id]->SetActive(PaysDouble(id));
    const bool removed = Prefs().GetInt("RemoveAds") != 0;
    _removeAds->SetActive(!removed);
    _adsRemoved->SetActive(removed);
}

void ShopControl::BuyCoin(int id) {
    // Must be worked out before the receipt is written, or the first purchase would not be
    // doubled. A pack of 500 pays 1000 the first time and 500 after that.
    const int coins = SaturatingMul(At(_coinShop, id), PaysDouble(id) ? 2 : 1);
    Prefs().SetInt(ReceiptKey(id), 1);
    MenuControl::_instance->CongCoin(coins);
    // Scores the doubled amount; coins from a bundle are not scored in BuyPack.
    DailyMissionControl::ScoreCoinsGained(coins);
    ShowReceipts();
}

void ShopControl::BuyPack(int id) {
    MenuControl::_instance->CongCoin(At(_coinPackShop, id));
    MenuControl::_stamina = SaturatingAdd(MenuControl::_stamina, _staminaPackShop[id]);
    // The item comes first and the bundle second: bundle 2 adds _countItem[0][2] to Item0, and so
    // on up to Item5.
    for (int item = 0; item < kBundleItems; ++item) Prefs().AddInt(Format("Item{}", item), _countItem[item][id]);
}
