// What the hub itself hands out.

#include "engine/render/text.h"
#include "engine/services.h"
#include "rewards/claim_button.h"
#include "shell/audio_control.h"
#include "shell/first_run/overlay.h"
#include "shell/first_run/steps.h"
#include "shell/localisation.h"
#include "shell/menu/banner.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

namespace {
constexpr int kSlotOfferText = 261;
constexpr int kSlotOpenedTitle = 263;
}  // namespace

// The one popup presents both the left wing-gun slot and the daily bonus.
void MenuControl::CloseRewardMinigun() {
    // A press that arrives when the popup is already hidden must not play the sound or advance the
    // tutorial again.
    if (!_rewardMinigun->activeSelf()) return;
    PlayClaimSound();
    // A negative id stands for no left minigun. It becomes 0, while an earlier choice is kept: -1
    // turns into 0, 3 stays 3.
    if (Prefs().GetInt("IdMinigunLeft") < 0) Prefs().SetInt("IdMinigunLeft", 0);
    SelectMinigunLeft(Prefs().GetInt("IdMinigunLeft"));
    _rewardMinigun->Hide();
    // Over the open daily bonus, the popup presented that bonus and is no step of the first run.
    if (!_popupDailyBonus->activeSelf() && IsFirstRun()) _tutorial->Advance();
}

void MenuControl::Skip() {
    PlayClick();
    EndFirstRun();
    // Someone who skips at or before this step still gets the popup for the left slot.
    if (_countTutorial <= first_run::kBattleOver) _rewardMinigun->Show();
    SelectMinigunLeft(0);
    _tutorial->Hide();
}

void MenuControl::BindRewards(Binder& bind) {
    bind.Required("outOfCoinHeading", outOfCoinHeading_);
    bind.Required("slotOfferHeading", slotOfferHeading_);
    bind.Required("_tutorial", _tutorial);
    bind.Action("Skip", &MenuControl::Skip);
    bind.Action("ClickMinigunLock", &MenuControl::ClickMinigunLock);
    bind.Action("VideoUnlockMinigunRight", &MenuControl::VideoUnlockMinigunRight);
}

// Every part is set in both directions, so a call gives the complete form whatever the panel
// showed before. A part added for one form must be switched here for both.
void MenuControl::SetSlotOfferForm(bool offer) {
    _editOutOfCoin->SetText(CustomLocalization::Get(offer ? kSlotOfferText : kOutOfCoinText));
    for (const ObjectRef& part : {slotOfferHeading_, _btVideoMinigun, _btNoMinigun}) part->SetActive(offer);
    for (const ObjectRef& part : outOfCoinHeading_) part->SetActive(!offer);
    _btYesOutOfCoin->SetActive(!offer);
}

void MenuControl::ClickMinigunLock() {
    PlayClick();
    SetSlotOfferForm(true);
    _panelOutOfCoin->Show();
}

void MenuControl::VideoUnlockMinigunRight() {
    PlayClick();
    // The slot is opened from the callback, not by the press itself.
    PlayVideo(*this, [this] { OpenRightSlot(); });
}

void MenuControl::OpenRightSlot() {
    Prefs().SetInt("CountStar", 0);  // without the key, the next entry would lock the slot again
    Prefs().SetInt("IdMinigunRight", 0);
    SelectMinigunRight(0);
    CallNotiMission(NotificationBanner::kSlot, CustomLocalization::Get(kSlotOpenedTitle));
    // Hides the offer and restores the panel's ordinary form.
    CloseOutOfCoin();
}
