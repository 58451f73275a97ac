/*
 * Pays the player coins for installing a promoted game or for giving five stars, through whichever
 * screen holds the panel. MoreGame opens a store page and remembers the package; OnReturn then
 * looks for the install, pays and redraws the list. The rating runs from OpenRate through
 * ClickRate to EndRate, and Dismiss closes the panel.
 */
#include "rewards/free_coins.h"

#include "engine/render/image.h"
#include "engine/services.h"
#include "shell/audio_control.h"
#include "shell/level_select/level_select.h"
#include "shell/menu_control.h"
#include "shell/start_up/scenes.h"

using namespace engine;

ENGINE_COMPONENT(FreecoinControll);

namespace {

constexpr int kReward = 5000;
constexpr float kStarsShownSeconds = 0.5f;
constexpr float kListY = -6.65f;  // without the invite entry
constexpr const char* kLanternvale = "moor.lantern.vale.quest";

// MenuControl is tried first; without one the panel stands on the level select, whose controller
// must then exist.
void PayReward() {
    if (MenuControl::_instance)
        MenuControl::_instance->CongCoin(kReward);
    else
        SelectMapControll::_instance->CongCoin(kReward);
}

}  // namespace

void FreecoinControll::Bind(Binder& bind) {
    bind.Required("_scrollView", _scrollView);
    bind.Required("_content", _content);
    bind.Required("_khungInvite", _khungInvite);
    bind.Required("_khungLanternvale", _khungLanternvale);
    bind.Required("_khungQuillrun", _khungQuillrun);
    bind.Optional("_popupRate", _popupRate);
    bind.Optional("_starImage", _starImage);
    bind.Required("_starSpr", _starSpr);
    bind.Action("ClickRate", &FreecoinControll::ClickRate);
    bind.Action("MoreGame", &FreecoinControll::MoreGame);
    bind.Action("GetLinkFanPage", &FreecoinControll::GetLinkFanPage);
    bind.Action("Close", &FreecoinControll::Close);
    bind.Action("Action", &FreecoinControll::Action);
}

// Runs on enabling and on each return. It also clears the visit flag, so OnReturn has to read that
// flag before calling this.
void FreecoinControll::CheckListPopup() {
    _checkClickMoreGame = false;
    _khungInvite->Hide();
    _scrollView->SetLocalPosition(_scrollView->localPosition().x, kListY);
    if (checkInstall::CheckInstallPackage(kLanternvale)) _khungLanternvale->Hide();
}

void FreecoinControll::MoreGame(std::string packageId) {
    // The store page is opened before the id is moved into url, as packageId is no longer usable
    // after the move.
    OpenStorePageOf(packageId);
    url = std::move(packageId);
    _checkClickMoreGame = true;
}

void FreecoinControll::OnReturn() {
    // One visit pays at most once: CheckListPopup below clears the flag whether or not the game
    // was found.
    if (_checkClickMoreGame && checkInstall::CheckInstallPackage(url)) {
        PayReward();
        (url == kLanternvale ? _khungLanternvale : _khungQuillrun)->Hide();
    }
    StopRoutines();
    CheckListPopup();
}

// For the hub only, as it uses MenuControl and the rating popup without checking for either.
void FreecoinControll::OpenRate() {
    PlayClick();
    _popupRate->Show();
    object().Show();
    MenuControl::_instance->_iconAchie->Hide();
    LightStars(0);
}

bool FreecoinControll::CloseRate() {
    // The reference is tested first because the level select has no rating popup.
    if (!_popupRate || !_popupRate->activeSelf()) return false;
    _popupRate->Hide();
    return true;
}

// Lights the first count stars: 3 lights stars 0 to 2, and 0 empties the row.
void FreecoinControll::LightStars(int count) {
    for (int star = 0; star < kStars; ++star) _starImage[star]->SetPicture(_starSpr[star < count ? 1 : 0]);
}

void FreecoinControll::ClickRate(int i) {
    PlayClick();
    // i counts from 0, so a tap on the last star passes 4 and rates 5.
    LightStars(i + 1);
    Start(EndRate(i + 1));
}

// Of several quick taps only the first gets here, as hiding the panel ends the other routines.
Routine FreecoinControll::EndRate(int stars) {
    co_await Wait(kStarsShownSeconds);
    // Fewer than five stars only closes the panel, with no coins and no store page.
    if (stars == kStars) {
        Prefs().SetInt("CheckRate", 1);
        PayReward();
        OpenStorePage();
    }
    Dismiss();
}

void FreecoinControll::Dismiss() {
    CloseRate();
    if (MenuControl::_instance) MenuControl::_instance->_iconAchie->Show();
    object().Hide();
}

void FreecoinControll::Close() {
    if (MenuControl::_instance)
        MenuControl::_instance->ButtonBack();
    else
        SelectMapControll::_instance->Back();
}
