/*
 * Runs the popup between two battles: it shows the map's title and the wallet, sells items through
 * the picker and loads the next scene. Coins and stamina are static figures in Profile, which this
 * code reduces itself; the picker only handles stock and picks. The back button unwinds the open
 * popups one at a time. Apart from this, WatchVideos and Action1 settle the golden boxes at the
 * end of a battle.
 */
#include "hangar/next_battle.h"

#include "battle/hud/panels.h"
#include "battle/hud/tutorial.h"
#include "battle/reward_box.h"
#include "engine/render/text.h"
#include "engine/ui/input.h"
#include "hangar/item_picker.h"
#include "hangar/shop/sale_reminder.h"
#include "shell/audio_control.h"
#include "shell/figures.h"
#include "shell/profile.h"
#include "shell/video_offer.h"

using namespace engine;

ENGINE_COMPONENT(SelectItem);

namespace {
constexpr int kBattleItems = 3;
}

void SelectItem::Bind(Binder& bind) {
    bind.Required("_tut", _tut);
    bind.Required("picker", picker_);
    bind.Required("_popupSelectMap", _popupSelectMap);
    bind.Required("_popupStamina", _popupStamina);
    bind.Required("_popupOutOfCoin", _popupOutOfCoin);
    bind.Required("_levelText", _levelText);
    bind.Required("wallet", wallet_);
    bind.Required("stamina", stamina_);
    bind.Required("_panelVideos", _panelVideos);
    bind.Required("_textValueItem", _textValueItem, kBattleItems);
    bind.Action("ClickItem", &SelectItem::ClickItem);
    bind.Action("BuyItem", &SelectItem::BuyItem);
    bind.Action("ClickFight", &SelectItem::ClickFight);
    bind.Action("Close", &SelectItem::Close);
    bind.Action("WatchVideos", &SelectItem::WatchVideos);
}

void SelectItem::OnFrame() {
    // Comes before the early return, so that back also reaches the other popups while this one is
    // hidden.
    if (Input::backPressed()) Back();
    if (!_popupSelectMap->active()) return;
    wallet_->SetText(std::to_string(Profile::_coin));
    stamina_->SetText(StaminaText(Profile::_stamina, Profile::_timeStamina));
}

void SelectItem::ShowBattleItems() {
    // Relies on the battle items having consecutive ids from kShield on, in the order of the bound
    // texts.
    for (int item = 0; item < kBattleItems; ++item)
        _textValueItem[item]->SetText(std::to_string(ItemPicker::Stock(ButtonPauseControl::kShield + item)));
}

void SelectItem::EnableText(bool isWin) {
    _levelText->SetText(GameManager::TitleOfMap(GameManager::_idMap + (isWin ? 1 : 0)));
}

void SelectItem::ClickMap() {
    PlayClick();
    _popupSelectMap->Show();
    // Picks from an earlier opening are dropped, and the slots show the current stock.
    picker_->Reset();
}

void SelectItem::ClickItem(int id) { picker_->ClickItem(id); }

void SelectItem::BuyItem() {
    PlayClick();
    // The price is fixed once, so the check and the deduction use the same figure. With 900 coins
    // and a cost of 1000 nothing is taken and the offer stays open behind the message.
    const int cost = picker_->cost();
    if (Profile::_coin < cost) return _popupOutOfCoin->Show();
    Profile::_coin -= cost;
    picker_->CompletePurchase();
    // The purchase may have been a battle item, whose count the HUD shows as well.
    ShowBattleItems();
}

void SelectItem::ClickFight() {
    PlayClick();
    const GameManager::Exit exit = GameManager::Instance->_checkHome;
    const bool replay = exit == GameManager::Exit::replay;
    // A replay stays on this map and so needs no map after it.
    if (!replay && !GameManager::Instance->HasMapAfterThis()) return;
    if (Profile::_stamina <= 0) return _popupStamina->Show();

    // Both refusals lie above this line, because from here on items and stamina are spent.
    picker_->ArmBoosts();
    --Profile::_stamina;
    // Has to precede SceneOfMap, which is given the new map. Any exit other than next keeps the
    // current one.
    if (exit == GameManager::Exit::next) ++GameManager::_idMap;
    LoadScene(GameManager::SceneOfMap(GameManager::_idMap));
}

void SelectItem::Close() {
    PlayClick();
    _popupSelectMap->Hide();
    // A refill in the stamina popup still goes on to the battle that was offered.
    if (!_popupStamina->active()) GameManager::Instance->ReturnToBonusMap();
}

// Closes one layer for each press. The order decides which goes first when several are open: the
// reminder, the lack of coins, the item offer, then this popup through Close, which may also
// return to the bonus map.
void SelectItem::Back() {
    PlayClick();
    if (RemindControl::_instance->shown())
        RemindControl::_instance->CloseRemind();
    else if (_popupOutOfCoin->active())
        _popupOutOfCoin->Hide();
    else if (picker_->_popupItem->active())
        picker_->_popupItem->Hide();
    else if (_popupSelectMap->active())
        Close();
    else
        _popupStamina->Hide();
}

void SelectItem::WatchVideos(bool watch) {
    PlayClick();
    _panelVideos->Hide();
    GameManager& battle = *GameManager::Instance;
    // Done for either answer, and before the boxes are dimmed; declining the video only skips what
    // follows.
    for (std::size_t slot = 0; slot < battle._listBoxEndGame.size(); ++slot)
        if (battle._listBoxEndGame[slot]) battle._boxWingame[slot]->_check = false;
    battle.DimOpenAllWhenDone();
    if (!watch) return;
    // The golden boxes are opened from the callback, not here.
    PlayVideo(*this, [this] { Action1(); });
}

// Expects _boxWingame to hold a box for each slot of _checkVideos. The slot is marked before
// ClickMe, so that whatever the click sets off already finds it marked.
void SelectItem::Action1() {
    for (std::size_t slot = 0; slot < _checkVideos.size(); ++slot) {
        BoxInGame& box = *GameManager::Instance->_boxWingame[slot];
        if (!box._isGold) continue;
        _checkVideos[slot] = true;
        box.ClickMe();
    }
}
