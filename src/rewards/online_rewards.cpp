/*
 * Shows the four online-time rewards and pays the ones that are due. Each slot's state is kept in
 * Prefs and read afresh on every redraw and claim, so a slot armed elsewhere shows up within about
 * a second. Plain and doubled claims both end in GetReward, which alone marks a slot claimed.
 */
#include "rewards/online_rewards.h"

#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "shell/figures.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

ENGINE_COMPONENT(OnLineReward);

namespace {

// These numbers are saved, so changing their order would misread stored slots.
enum SlotState { kNotDue, kDue, kClaimed };

// Slots count from 0 but keys from 1: slot 0 is kept under CheckOnline1.
std::string StateKey(int slot) { return Format("CheckOnline{}", slot + 1); }
int StateOf(int slot) { return Prefs().GetInt(StateKey(slot)); }

}  // namespace

void OnLineReward::Bind(Binder& bind) {
    bind.Required("_onlineRewardValue", _onlineRewardValue);
    bind.Required("_btClaimOnline", _btClaimOnline);
    bind.Required("_tick", _tick);
    bind.Required("_x2Video", _x2Video);
    _claimLooks.Bind(bind);
    bind.Required("_onlineTime", _onlineTime);
    bind.Required("_dial", _dial);

    bind.Action("ClaimOnLine", &OnLineReward::ClaimOnLine);
    bind.Action("X2Video", &OnLineReward::X2Video);
    bind.Action("Close", &OnLineReward::Close);
}

void OnLineReward::OnEnabled() { Start(CheckTimeOnline()); }

void OnLineReward::OnFrame() {
    _onlineTime->SetText(OnlineClockText(Profile::_time));
    _dial->SetFill(Profile::_time / Profile::kHour);
}

Routine OnLineReward::CheckTimeOnline() {
    for (;;) {
        // Drawn before the wait, so the panel is right as soon as it opens.
        DrawSlots();
        co_await WaitReal(1);
    }
}

void OnLineReward::DrawSlots() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const int state = StateOf(slot);
        _claimLooks.Show(*_btClaimOnline[slot], state == kDue);
        SetAvailable(*_x2Video[slot], state == kDue);
        _tick[slot]->SetActive(state == kClaimed);
    }
}

void OnLineReward::ClaimOnLine(int i) {
    PlayClaimSound();
    GetReward(i, 1);
}

void OnLineReward::X2Video(int i) {
    if (StateOf(i) != kDue) return;
    PlayVideo(*this, [this, i] { Action(i); });
}

void OnLineReward::GetReward(int i, int multiplier) {
    // Checked here as well as in X2Video, since the slot may have been claimed while the video
    // played. Marking it claimed before paying makes a repeated call pay nothing.
    if (StateOf(i) == kDue) {
        Prefs().SetInt(StateKey(i), kClaimed);
        MenuControl::_instance->CongCoin(SaturatingMul(At(_onlineRewardValue, i), multiplier));
    }
    DrawSlots();
    MenuControl::_instance->RefreshBadges();
}

void OnLineReward::Close() { MenuControl::_instance->ButtonBack(); }
