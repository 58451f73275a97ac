#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The seven item slots before a battle, with the popup that sells more (template "item_picker"). The level select and
// the next-battle popup each own one, and settle the payment themselves.
class ItemPicker : public engine::Component {
public:
    static constexpr int kItems = 7;  // four boost items, then the three battle items

    static int Stock(int id);

    void Bind(engine::Binder& bind) override;

    void Reset();            // drops the picks and shows the stock
    void ClickItem(int id);  // picks or unpicks; offers an item that is out of stock for sale
    void Pick(int id);
    void MoreItem(int i);  // changes the quantity on offer by i

    int cost() const;         // of the offer
    void CompletePurchase();  // once it is paid: stocks the items, picks them and closes the offer
    // Takes one of each picked boost item into the coming battle, and answers how many that were.
    int ArmBoosts();

    engine::Ref<engine::Object> _popupItem;

private:
    void Offer(int id);
    void DrawSlot(int id);

    std::array<bool, kItems> _checkClickItem{};                // the picks
    std::vector<engine::Ref<engine::Image>> _khungItem, _red;  // each slot's frame and badge
    std::vector<engine::Ref<engine::Text>> _countItemText;
    engine::Picture _khungItemChuaMua, _khungItemDaMua;  // frames: not picked, picked
    engine::Picture _tronDo, _dauCong, _dauTich;         // badges: red circle, plus, tick

    int _idItem = 0;
    int _moreItem = 1;        // the quantity
    std::vector<int> _value;  // unit prices
    std::vector<engine::Picture> _itemSpr;
    engine::Ref<engine::Image> _itemImg;
    engine::Ref<engine::Text> _popupItemText, _itemText, _price, _moreItemText;
    engine::Ref<engine::Object> _coinSprite;
    std::vector<engine::Vec2> _posCoin, _posTextValue;  // for a short price, for a long one
};
