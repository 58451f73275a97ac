/*
 * Keeps the picks in memory and the stock in the preferences. A click toggles a pick, or opens an
 * offer if there is nothing to pick; the owner then takes the payment and calls CompletePurchase,
 * which stocks and picks the item. Picking uses nothing up: stock is spent only in ArmBoosts, when
 * the battle is about to start.
 */
#include "hangar/item_picker.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "rewards/achievements.h"
#include "shell/audio_control.h"
#include "shell/figures.h"
#include "shell/localisation.h"

using namespace engine;

ENGINE_COMPONENT(ItemPicker);

namespace {

struct ItemTexts {
    int name;
    int description;
};
// Indexed by item id, as are the picks and the bound lists of slots, prices and pictures.
constexpr std::array<ItemTexts, ItemPicker::kItems> kItemTexts = {
    {{220, 3}, {221, 4}, {222, 5}, {223, 6}, {224, 7}, {225, 8}, {231, 232}}};

constexpr int kLongPrice = 10000;
constexpr float kPriceCountSeconds = 0.25f;

// Other code writes these keys too: the sale packs add to "Item4" and "Item5" directly.
std::string StockKey(int id) { return "Item" + std::to_string(id); }

}  // namespace

int ItemPicker::Stock(int id) { return Prefs().GetInt(StockKey(id)); }

void ItemPicker::Bind(Binder& bind) {
    bind.Required("_khungItem", _khungItem, kItems);
    bind.Required("_red", _red, kItems);
    bind.Required("_countItemText", _countItemText, kItems);
    bind.Required("_khungItemChuaMua", _khungItemChuaMua);
    bind.Required("_khungItemDaMua", _khungItemDaMua);
    bind.Required("_tronDo", _tronDo);
    bind.Required("_dauCong", _dauCong);
    bind.Required("_dauTich", _dauTich);

    bind.Required("_popupItem", _popupItem);
    bind.Required("_value", _value, kItems);
    bind.Required("_itemSpr", _itemSpr, kItems);
    bind.Required("_itemImg", _itemImg);
    bind.Required("_popupItemText", _popupItemText);
    bind.Required("_itemText", _itemText);
    bind.Required("_price", _price);
    bind.Required("_moreItemText", _moreItemText);
    bind.Required("_coinSprite", _coinSprite);
    bind.Required("_posCoin", _posCoin, 2);
    bind.Required("_posTextValue", _posTextValue, 2);
    bind.Action("MoreItem", &ItemPicker::MoreItem);
}

void ItemPicker::Reset() {
    _checkClickItem = {};
    _popupItem->Hide();
    for (int id = 0; id < kItems; ++id) DrawSlot(id);
}

void ItemPicker::ClickItem(int id) {
    PlayClick();
    bool& picked = At(_checkClickItem, id);
    // Only picking needs stock. An item that is already picked can be put back even if its stock
    // has since run out.
    if (!picked && Stock(id) <= 0) return Offer(id);
    picked = !picked;
    DrawSlot(id);
}

// Does not look at the stock, so the caller has to know that there is some.
void ItemPicker::Pick(int id) {
    At(_checkClickItem, id) = true;
    DrawSlot(id);
}

void ItemPicker::DrawSlot(int id) {
    const bool picked = _checkClickItem[id];
    const int stock = Stock(id);
    _khungItem[id]->SetPicture(picked ? _khungItemDaMua : _khungItemChuaMua);
    _countItemText[id]->SetText(picked || stock <= 0 ? "" : std::to_string(stock));
    // A tick for a pick, the circle behind the count while there is stock, and a plus where a
    // click opens the offer.
    _red[id]->SetPicture(picked ? _dauTich : stock > 0 ? _tronDo : _dauCong);
    _red[id]->SetNativeSize();
}

void ItemPicker::Offer(int id) {
    object().CancelTweens();  // the last offer's price may still be counting
    // cost() multiplies the quantity by the price of _idItem, so both are set before the price is
    // written.
    _idItem = id;
    _moreItem = 1;
    _moreItemText->SetText("1");
    _popupItemText->SetText(CustomLocalization::Get(kItemTexts[id].name));
    _itemText->SetText(CustomLocalization::Get(kItemTexts[id].description));
    _itemImg->SetPicture(_itemSpr[id]);
    _price->SetText(std::to_string(cost()));

    // Chosen by the unit price alone, so the coin and the figure stay put while the quantity
    // changes.
    const int layout = _value[id] < kLongPrice ? 0 : 1;
    _coinSprite->SetLocalPosition(Vec3(_posCoin[layout], 0));
    _price->object().SetLocalPosition(Vec3(_posTextValue[layout], 0));
    _popupItem->Show();
}

void ItemPicker::MoreItem(int i) {
    const int quantity = SaturatingAdd(_moreItem, i);
    // A step that would take the quantity below 1 is ignored, not cut short: from 3, a step of -5
    // leaves 3.
    if (quantity < 1) return;
    // Read before the quantity changes, as the figure counts from the old total to the new: at a
    // unit price of 500, going from 2 to 3 runs from 1000 to 1500.
    const int before = cost();
    _moreItem = quantity;
    _moreItemText->SetText(std::to_string(quantity));
    CountFigure(*this, before, cost(), kPriceCountSeconds,
                [this](int price) { _price->SetText(std::to_string(price)); });
}

int ItemPicker::cost() const { return SaturatingMul(_moreItem, _value[_idItem]); }

void ItemPicker::CompletePurchase() {
    // A negative stored stock counts as 0, so the player gets the full quantity paid for. No coins
    // are taken here.
    Prefs().SetInt(StockKey(_idItem), SaturatingAdd(std::max(Stock(_idItem), 0), _moreItem));
    AchievementControl::ScoreOnAchievement(AchievementControl::kCoinsSpent, cost());
    Pick(_idItem);
    _popupItem->Hide();
}

int ItemPicker::ArmBoosts() {
    int armed = 0;
    for (int id = 0; id < audioControl::kBoosts; ++id) {
        // Written for unpicked boosts as well, which clears what an earlier battle left set.
        audioControl::Instance->_checkItem[id] = _checkClickItem[id];
        if (!_checkClickItem[id]) continue;
        // Stock 3 becomes 2, and 0 or less becomes 0, so the count cannot go negative.
        Prefs().SetInt(StockKey(id), std::max(Stock(id), 1) - 1);
        ++armed;
    }
    return armed;
}
