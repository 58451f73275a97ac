// A month of daily visits, from launch to quit and by taps alone.

#include "rewards/rewards_test.h"

using engine::Format;

namespace {

// The helpers run in the order the popups lie: closing the login gift uncovers the daily bonus,
// whose back button uncovers the hub entries. Rewards are claimed by double taps, so one that paid
// twice would show in the final holdings.
class AMonthOfVisits : public RewardsTest {
protected:
    void Launch() {
        Play(
            "until scene splpage\n wait 7.5\n tap Start\n until scene TapToStart\n tap Start\n until scene Menu\n wait "
            "0.5");
    }

    void TakeLoginGift() {
        TapWhenSettled("ClaimPulse/Claim");
        DoubleTap("RewardPopup/Window/Claim");
        Tap("SevenDays/Window/Close");
    }

    void TakeBonus(bool doubled) {
        TapWhenSettled(doubled ? "DailyBonus/Double/Key" : "DailyBonus/Claim");
        if (doubled) WatchAd();
        DoubleTap("Collect");
        Tap("PanelForm/Back");
    }

    void TakeSpin(int sector) {
        TapWhenSettled("SpinEntry");
        CloseAd();
        Wait(0.4);
        // Rigged right before the turn, because any other draw in between would use up the rigged
        // one.
        RigWheel(sector);
        Play("tap WheelPage/SpinPulse/Turn\n until shown RewardPopup");
        DoubleTap("RewardPopup/Window/Claim");
        Play("expect pref CountSpin 0\n tap PanelForm/Back");
    }

    void StayUntilOnlineReward(int slot, int minutes) {
        // One second short of the slot's time, so the wait of 2 carries the clock past it: 10
        // minutes sets 599, and the slot is due at 600.
        MenuControl::_time = static_cast<float>(minutes * 60 - 1);
        Play(Format("wait 2\n tap OnlineEntry\n wait 0.4\n tap Slot{}/Claim\n tap OnlineRewards/Window/Close", slot));
    }
};

TEST_F(AMonthOfVisits, EndsWithExactlyWhatTheTablesGive) {
    constexpr int kMinutes[] = {10, 20, 30, 60};
    Play("utc 2026-03-10T12:00:00\n set TimeRemind7 2020-01-01T00:00:00");  // no sale gets in the way
    for (int day = 1; day <= 30; ++day) {
        SCOPED_TRACE(day);
        if (day > 1) Relaunch(kDay);
        Launch();
        // A mismatch ends the test here, before the day's taps go to the wrong popup.
        ASSERT_EQ(Shown("Hub/SevenDays"), day <= 7);
        if (day <= 7) TakeLoginGift();
        TakeBonus(day == 5 || day == 30);
        TakeSpin((day - 1) % Spin::kSectors);
        StayUntilOnlineReward(day % 4, kMinutes[day % 4]);
    }
    Relaunch();
    Launch();
    // 29 relaunches of a day each lead from 10 March to 8 April.
    EXPECT_EQ(platform().clock.DayOfMonth(), 8);
    Play("expect tappable Main/Fight\n expect hidden BonusEntry/Badge\n expect hidden LoginEntry");

    // The calendar went round once and on to its second cell; the wheel twice and on to its sixth sector.
    const int login = 5000 + 8000 + 10000 + 13000 + 15000 + 20000;
    const int calendar = 4500 + 7500 + 12000 + 19000 + 1000 + 2 * 1500;
    // With 30 spins over 12 sectors, the first six sectors come up three times and the other six
    // twice.
    const int wheel = 3 * (500 + 2000 + 3000) + 2 * (5000 + 10000 + 15000);
    const int online = 1000 + 2000 + 4000 + 10000;
    // The maps must match exactly, so the items that stay at zero are listed too. The coins come
    // to 71000 + 47000 + 76500 + 17000 = 211500.
    const std::map<std::string, int> expected = {
        {"coins", login + calendar + wheel + online},
        {"Item0", 5 + 2},  // from the calendar, and from the wheel
        {"Item1", 5 + 3},
        {"Item2", 5 + 3},
        {"Item3", 4 + 2},
        {"Item4", 0},
        {"Item5", 0},
        {"Item6", 0},
        {"NormalBox", 9 + 2 + 1},  // a new player starts with one
        {"EpicBox", 3 + 3},
        {"UnlockPlayer1", 1},
        {"UnlockPlayer2", 1},
        {"UnlockMinigun6", 1},
    };
    EXPECT_EQ(Holdings(), expected);
}

}  // namespace
