#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/graphic.h"
#include "hangar/equipment.h"

namespace engine {
class Text;
}
class HangarCard;
class StatRow;

// The hub's upgrade screen, with a view each for ships, wing guns and sidekicks. views.cpp draws it, and purchases.cpp
// holds what its buttons do to the focused item.
class UpgradeControl : public engine::Component {
public:
    static inline engine::Instance<UpgradeControl> _instance;

    void Bind(engine::Binder& bind) override;

    // Each focuses a card of its view, and redraws the view.
    void CheckUpgrade(int idPlayer);
    void CheckMiniGun(int _idMiniGun);
    void CheckSidekick(int idSidekick);
    void ButtonFocusLeft();
    void ButtonFocusRight();

    void BtAttack();
    void BtHealth();
    void BtUltimate();
    void BtAttackMinigun();
    void BtAttackSidekick();
    void SelectPlayer();  // the main button: equips or unequips
    void CoinUnlock();
    void Video();
    void TakePack();

    Equipment focused() const;
    bool CloseOutOfCoin();  // false if that panel was not open

private:
    using ObjectRef = engine::Ref<engine::Object>;

    struct View {
        void Bind(engine::Binder& bind);
        HangarCard* Card(int id) const;
        int CardOrFirst(int id) const;

        ObjectRef panel;
        ObjectRef strip;  // holds the cards
        std::vector<engine::Ref<HangarCard>> cards;
        std::vector<engine::Ref<StatRow>> rows;
    };

    void BindButtons(engine::Binder& bind);
    void OnCreated() override { _instance = this; }
    void OnEnabled() override;
    void OnDisabled() override;

    const View& ViewOf(Gear gear) const { return _views[static_cast<int>(gear)]; }
    const char* EquipKey() const;
    bool IsEquipped(Equipment item) const;

    void Focus(Equipment item, int& focusField);
    void FocusSlot(bool left);
    void Refresh();
    void CheckPositionMinigun(int idminigun);  // slides the list of the slot that is not focused
    void SlideList(engine::Object& list, Equipment item);
    void SlideTo(engine::Object& row, float x);
    void ShowHeading(const HangarCard& card);
    void ShowSlots();
    void ShowButtons(Equipment item);

    void BuyLevel(Stat stat);

    int _idPlayerOnUpgrade = 0;
    int _idMiniGunLeft = 1;
    int _idMiniGunRight = 1;
    int _idSidekick = 1;
    bool _checkPlayerOnUpgrade = true;  // the ship view is open
    bool _checkSidekick = false;
    bool _checkLeft = true;  // the focused wing-gun slot

    std::vector<View> _views;  // by Gear
    // The rows of firing previews: a child for each item, then one for all placeholders.
    ObjectRef _scrollviewPlayer, _scrollviewMiniLeft, _scrollviewMiniRight, _sidekickView;
    engine::Ref<engine::Text> _namePlayer;
    std::vector<engine::Ref<engine::Graphic>> _starMain;
    std::array<engine::Picture, 2> _starSpr;  // empty, full

    // The wing-gun slots
    ObjectRef _focusObj, _rightLock;
    engine::Ref<engine::Graphic> _left, _right;
    std::array<engine::Picture, 2> _mainShipSpr;  // focused, not focused

    // The button area
    ObjectRef _buttons, _btPurchase, _btCoin, _btUnlockVideo, _btPack, _btUnLock;
    engine::Ref<engine::Graphic> _btImg;
    std::array<engine::Picture, 3> _btSpr;  // locked, owned, equipped
    std::array<engine::Color, 2> _btInk;    // owned, equipped
    engine::Ref<engine::Text> _btOnwed, _textVideo;
    ObjectRef _panelOutOfCoin;
};
