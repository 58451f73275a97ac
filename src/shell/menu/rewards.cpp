// What the hub itself hands out.

#include "engine/services.h"
#include "rewards/daily_bonus.h"
#include "shell/menu_control.h"

using namespace engine;

// The one popup presents both the left wing-gun slot and the daily bonus.
void MenuControl::CloseRewardMinigun() {
    if (!_rewardMinigun->activeSelf()) return;
    PlayClaimSound();
    if (Prefs().GetInt("IdMinigunLeft") < 0) Prefs().SetInt("IdMinigunLeft", 0);
    SelectMinigunLeft(Prefs().GetInt("IdMinigunLeft"));
    _rewardMinigun->Hide();
    if (_popupDailyBonus->activeSelf())
        CongCoin(std::exchange(_popupDailyBonus->Get<DailyBonusControl>()._coinReward, 0));
}
