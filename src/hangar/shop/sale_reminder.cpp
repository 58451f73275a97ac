/*
 * Answers repeated defeats on one map, then keeps the countdown of the offer on show.
 * CheckRemindUpgrade counts the defeats, ShowOffer takes an offer from the rotation, and
 * ResumeCountdown starts the clock from the stored stamp, both for a new offer and after a pause.
 */
#include "hangar/shop/sale_reminder.h"

#include "battle/game_manager.h"
#include "engine/render/text.h"

using namespace engine;

ENGINE_COMPONENT(RemindControl);

namespace {

constexpr int kAdviceDefeat = 2, kFirstOfferDefeat = 3, kSecondOfferDefeat = 5;
constexpr double kLingerSeconds = 0.5;

}  // namespace

void RemindControl::Bind(Binder& bind) {
    bind.Required("_remindUpgarde", _remindUpgarde);
    bind.Required("_packSale", _packSale);
    bind.Required("_pages", _pages);
    bind.Required("_timeText", _timeText);
    bind.Required("_timeCoin", _timeCoin);
    bind.Action("CloseRemind", &RemindControl::CloseRemind);
}

void RemindControl::CheckRemindUpgrade() {
    // Stores the current map and compares it with the one before, so the first defeat on another
    // map counts as 1.
    if (std::exchange(GameManager::_idLose, GameManager::_idMap) != GameManager::_idMap) GameManager::_countLose = 0;
    const int defeats = ++GameManager::_countLose;
    // Defeat 2 brings advice, 3 and 5 an offer; the fourth and those after the fifth bring
    // nothing.
    if (defeats == kAdviceDefeat) _remindUpgarde->Show();
    if (defeats == kFirstOfferDefeat || defeats == kSecondOfferDefeat) ShowOffer();
}

void RemindControl::ShowOffer() {
    const auto offer = TakeNextOffer();
    if (!offer) return;
    valuePack = offer->index;
    _targetTime = offer->length();
    for (int page = 0; page < std::ssize(_pages); ++page) _pages[page]->SetActive(page == valuePack);
    // Must come before ResumeCountdown, which starts no clock while the panel is hidden.
    _packSale->Show();
    ResumeCountdown();
}

void RemindControl::ResumeCountdown() {
    StopRoutines();
    const auto elapsed = SaleOffer{valuePack}.elapsed();
    if (elapsed && _packSale->activeSelf()) GetCourotine(*elapsed, _targetTime);
}

Routine RemindControl::Countdown(int time, int target) {
    while (time < target) {
        const std::string left = TimeLeftText(++time, target);
        // _timeText has entries 0 to 6 only, so the coin group, index 7, needs its own texts.
        if (valuePack == SaleOffer::kCoinGroup)
            for (const auto& timer : _timeCoin) timer->SetText(left);
        else
            _timeText[valuePack]->SetText(left);
        co_await WaitReal(1);
    }
    co_await Wait(kLingerSeconds);
    // With the stamp gone, a sale pack not yet owned gets a full new clock at its next turn.
    SaleOffer{valuePack}.ForgetStamp();
    HideOffer();
}

void RemindControl::HideOffer() {
    _packSale->Hide();
    // This also stops the countdown that calls it, so nothing may follow the call there.
    StopRoutines();
}

// If both are open, the advice goes first and the offer needs a second call.
void RemindControl::CloseRemind() { _remindUpgarde->activeSelf() ? _remindUpgarde->Hide() : HideOffer(); }
