#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/graphic.h"

// The hub's shop: a tab of coin packs and a tab of bundles.
class ShopControl : public engine::Component {
public:
    static constexpr int kCoinPacks = 5;
    static constexpr int kBundles = 4;
    static constexpr int kBundleItems = 6;

    static inline engine::Instance<ShopControl> _instance;

    void Bind(engine::Binder& bind) override;

    void OpenShopCoin() { ShowTab(true); }
    void OpenShopPack() { ShowTab(false); }

    // For GrantControl
    void BuyCoin(int id);
    void BuyPack(int id);

private:
    void OnCreated() override { _instance = this; }
    void OnEnabled() override;
    void ShowTab(bool coins);
    void ShowReceipts();

    engine::Ref<engine::Object> _panelCoin, _panelPack;
    engine::Ref<engine::Graphic> _btCoinShop, _btPackShop;
    std::array<engine::Picture, 2> _coinSpr;  // a tab that is not shown, and one that is

    std::array<int, kCoinPacks> _coinShop{};
    std::array<engine::Ref<engine::Object>, kCoinPacks> _textFirstTime;  // "the first one pays double"
    std::array<int, kBundles> _coinPackShop{}, _staminaPackShop{};
    std::array<std::array<int, kBundles>, kBundleItems> _countItem{};
    engine::Ref<engine::Object> _removeAds, _adsRemoved;  // the offer's button, and what takes its place
};
