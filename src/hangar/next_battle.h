#pragma once

#include <array>
#include <vector>

#include "battle/game_manager.h"
#include "engine/engine.h"

class ItemPicker;
class TutorialGamePlay;

// The popup that leads from one battle straight into the next, or into a replay. It also keeps the HUD's item counts
// and the offer of a video for the golden boxes.
class SelectItem : public engine::Component {
public:
    static inline engine::Instance<SelectItem> Instance;

    void Bind(engine::Binder& bind) override;

    void EnableText(bool isWin);  // titles the popup for the next map, or for this one
    void ClickMap();
    void ClickItem(int id);
    void BuyItem();
    void ClickFight();
    void Close();
    void Back();

    void ShowBattleItems();
    void WatchVideos(bool watch);

    engine::Ref<TutorialGamePlay> _tut;
    engine::Ref<engine::Object> _panelVideos;
    std::array<bool, GameManager::kBoxSlots> _checkVideos{};  // by box slot: its video has been watched

private:
    void OnCreated() override { Instance = this; }
    void OnEnabled() override { ShowBattleItems(); }
    void OnFrame() override;
    void Action1();

    engine::Ref<ItemPicker> picker_;
    engine::Ref<engine::Object> _popupSelectMap;
    engine::Ref<engine::Object> _popupStamina;
    engine::Ref<engine::Object> _popupOutOfCoin;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> wallet_;
    engine::Ref<engine::Text> stamina_;
    std::vector<engine::Ref<engine::Text>> _textValueItem;  // shield, bomb, super
};
