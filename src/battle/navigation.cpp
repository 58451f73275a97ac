/*
 * Takes the player out of a battle to the menu, the shop, the upgrade screen or another battle.
 * The five exits go through TryToLeave, which notes the exit in _checkHome and puts up a warning
 * while boxes are unopened; PopupNotOpen then carries on from that note. Next may move _idMap off
 * a bonus map, and ReturnToBonusMap puts it back when another exit is tried.
 */
#include <utility>

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "hangar/next_battle.h"
#include "shell/ads_control.h"
#include "shell/audio_control.h"
#include "shell/localisation.h"
#include "shell/profile.h"
#include "shell/scene_names.h"

using namespace engine;

namespace {

// Bonus map k leads on to normal map 5k + 4, as if the one before that had been played.
int MapBeforeSequelOf(int bonusMap) { return 5 * (bonusMap - GameManager::kFirstBonusMap) + 3; }

// Time may still be slowed or stopped when a battle is left, so the scale goes back to 1 before
// the menu loads. Clearing _checkItem keeps the armed boosts from carrying over.
void GoToMenu() {
    Time::scale = 1;
    audioControl::Instance->_checkItem.fill(false);
    Profile::_dontShow = false;
    LoadScene(scenes::kMenu);
}

// The hub opens the shop's coin page or the upgrade screen by itself.
void GoToMenuFor(GameManager::Exit exit) {
    if (exit == GameManager::Exit::shop) Profile::_checkOpenShop = true;
    if (exit == GameManager::Exit::upgrade) Profile::_checkOpenUpgrade = true;
    GoToMenu();
}

void OfferBattle(bool onNextMap) {
    SelectItem::Instance->EnableText(onNextMap);
    SelectItem::Instance->ClickMap();
}

}  // namespace

void GameManager::BindNavigation(Binder& bind) {
    bind.Required("_popupWarning", _popupWarning);
    bind.Required("_textPopupwaring", _textPopupwaring);
    bind.Action("Home", &GameManager::Home);
    bind.Action("RePlay", &GameManager::RePlay);
    bind.Action("Next", &GameManager::Next);
    bind.Action("GotoShop", &GameManager::GotoShop);
    bind.Action("GoToUpgrade", &GameManager::GoToUpgrade);
    bind.Action("PopupNotOpen", &GameManager::PopupNotOpen);
}

void GameManager::ShowInterstitial() {
    if (Prefs().GetInt("RemoveAds") == 0 && _idMap > 0) AdsControl::_instance->ShowInterstitial();
}

// False when the warning of unopened boxes has come up instead.
bool GameManager::TryToLeave(Exit exit) {
    PlayClick();
    // Undoes an earlier Next whose offer was not taken up. Without this, Replay would offer the
    // map before the sequel instead of the bonus map that was just played.
    ReturnToBonusMap();
    _checkHome = exit;
    const bool givingUp = exit == Exit::home || exit == Exit::replay;
    if (givingUp && _buttonPanel->active()) ShowInterstitial();  // giving up in mid-battle passes the end screen's by

    const auto unopened = std::ranges::count(_checkOpen, true);
    if (unopened == 0) return true;
    _textPopupwaring->SetText(Format("{} {}", unopened, CustomLocalization::Get(unopened > 1 ? "71" : "72")));
    _popupWarning->Show();
    return false;
}

void GameManager::Home() {
    if (!TryToLeave(Exit::home)) return;
    if (Prefs().GetInt("CheckRate") == 0) ++Profile::_countCreateRate;
    GoToMenu();
}

void GameManager::RePlay() {
    if (TryToLeave(Exit::replay)) OfferBattle(false);
}

void GameManager::Next() {
    if (!TryToLeave(Exit::next)) return;
    // For the bonus map with k = 2, _idMap becomes 5 * 2 + 3 = 13, so that map 14 comes next. The
    // exchange hands the bonus map's own number to bonusMapLeft_.
    if (OnBonusMap()) bonusMapLeft_ = std::exchange(_idMap, MapBeforeSequelOf(_idMap));
    HasMapAfterThis() ? OfferBattle(true) : GoToMenu();
}

// Zero means that no bonus map was left. The exchange resets the field, so a second call changes
// nothing.
void GameManager::ReturnToBonusMap() {
    if (bonusMapLeft_ != 0) _idMap = std::exchange(bonusMapLeft_, 0);
}

void GameManager::GotoShop() {
    if (TryToLeave(Exit::shop)) GoToMenuFor(Exit::shop);
}

void GameManager::GoToUpgrade() {
    if (TryToLeave(Exit::upgrade)) GoToMenuFor(Exit::upgrade);
}

// `_check` is the player's answer: with false the warning closes and nothing is left. Home and a
// Next without a further map also end in GoToMenuFor, which sets no flag for them and just loads
// the menu.
void GameManager::PopupNotOpen(bool _check) {
    PlayClick();
    _popupWarning->Hide();
    if (!_check) return;
    if (_checkHome == Exit::replay) {
        OfferBattle(false);
    } else if (_checkHome == Exit::next && HasMapAfterThis()) {
        OfferBattle(true);
        Prefs().SetInt("Stamina", Profile::_stamina);
    } else {
        GoToMenuFor(_checkHome);
    }
}
