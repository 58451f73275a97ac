/*
 * Tests the lucky wheel and the gifts of the seven days. For the wheel, one table ties rolls to
 * sectors and another ties sectors to prizes; a rigged turn must then agree with the pointer, the
 * popup and the holdings. A prize is credited at the turn and merely presented later, so holdings
 * are compared both before and after the claim. The seven days are driven by moving the platform's
 * clock a day and entering the hub again.
 */
#include "rewards/lucky_spin.h"

#include "engine/render/image.h"
#include "rewards/rewards_test.h"

using engine::Format;

namespace {

constexpr const char* kClaim = "RewardPopup/Window/Claim";
constexpr const char* kAmount = "RewardPopup/Window/Amount";

TEST(SpinOdds, EachRollBelongsToItsSector) {
    // A band runs from the roll after the previous band up to lastRoll, so sector 0 has the rolls
    // 5 to 19, or 15 in 100, and sector 9 has 95 to 97. The bands are in order of rolls, not of
    // sectors.
    const struct {
        int lastRoll, sector;
    } bands[] = {{4, 10}, {19, 0}, {24, 1}, {39, 2}, {41, 4}, {59, 3},
                 {64, 5}, {74, 6}, {89, 8}, {94, 7}, {97, 9}, {99, 11}};
    // The roll is declared outside both loops and carries on from band to band, so the rolls 0 to
    // 99 are checked once each.
    int roll = 0;
    for (const auto& [lastRoll, sector] : bands)
        for (; roll <= lastRoll; ++roll) EXPECT_EQ(Spin::SectorOfRoll(roll), sector) << roll;
}

class LuckySpin : public RewardsTest {
protected:
    void OpenWheel(int spins) {
        GiveMissions({0, 1, 2});
        prefs().SetInt("CountSpin", spins);
        EnterHub();
        hub().OpenLuckySpin();
        CloseAd();
        Wait(0.5);
    }

    // Takes the sector whose picture stands highest, which relies on a pointer at the top of the
    // wheel and on y growing upwards. The answer means something only once the wheel has stopped.
    int SectorUnderPointer() {
        int highest = 0;
        const auto height = [&](int sector) { return Find(Format("Sector{}/Picture", sector)).position().y; };
        for (int sector = 1; sector < Spin::kSectors; ++sector)
            if (height(sector) > height(highest)) highest = sector;
        return highest;
    }
};

// Paid as the spin is spent; the hub's figure holds it back until the claim.
TEST_F(LuckySpin, TheWheelStopsOnThePrizeThatIsShownAndPaid) {
    // The position in this table is the number of the sector.
    const std::pair<const char*, int> prizes[] = {
        {"coins", 500},  {"Item2", 1}, {"coins", 2000},  {"coins", 3000},  {"EpicBox", 1}, {"Item1", 1},
        {"coins", 5000}, {"Item3", 1}, {"coins", 10000}, {"coins", 15000}, {"Item0", 1},   {"NormalBox", 1},
    };
    OpenWheel(Spin::kSectors);
    for (int sector = 0; sector < Spin::kSectors; ++sector) {
        SCOPED_TRACE(sector);
        const auto& [what, count] = prizes[sector];
        auto expected = Holdings();
        expected[what] += count;
        const std::string figure = TextOf("TopBar/Coins/Value");
        RigWheel(sector);
        Tap("Turn");
        EXPECT_EQ(Holdings(), expected);
        // Winner becomes visible when the wheel has come to rest; measured earlier, the highest
        // sector could be one that is passing by. The limit keeps a wheel that hangs from blocking
        // the test.
        ASSERT_TRUE(Until([&] { return Find("Winner").opacity > 0; }, 6));
        EXPECT_EQ(SectorUnderPointer(), sector);
        Play("until shown RewardPopup");
        EXPECT_EQ(TextOf(kAmount), std::to_string(count));
        // A single prize reads ×1 on the wheel but 1 in the popup, while larger amounts read the
        // same in both places.
        EXPECT_EQ(TextOf(Format("Sector{}/Count", sector)), count == 1 ? "×1" : TextOf(kAmount));
        EXPECT_EQ(Get<engine::Image>("Stage/Prize").picture(),
                  Get<engine::Image>(Format("Sector{}/Picture", sector)).picture());
        EXPECT_EQ(TextOf("TopBar/Coins/Value"), figure);

        TapWhenSettled(kClaim);
        Wait(1);
        EXPECT_EQ(Holdings(), expected);
        EXPECT_EQ(TextOf("TopBar/Coins/Value"), std::to_string(coins()));
    }
    // Mission 20 gets 500 + 2000 + 3000 + 5000 + 10000 = 20500. The last of these takes it past
    // its goal of 15000, so the 15000 of sector 9 is no longer counted.
    Play("expect pref CountSpin 0\n expect pref ScoreOfMission37 3\n expect pref ScoreOfMission20 20500");
}

TEST_F(LuckySpin, NothingGetsBetweenATurnAndItsClaim) {
    OpenWheel(5);
    RigWheel(0);
    Tap("Turn");
    // Back is the loop's only action, so it ends because the popup arrives in spite of the
    // repeated presses. The three controls are checked again in each round, not just at the start.
    while (!Shown("RewardPopup")) {
        for (const char* control : {"Turn", "WheelPage/Tabs/BoxTab", "TopBar/PanelForm/Back"})
            ASSERT_NE(Obstacle(Find(control)), "") << control;
        Back();
    }
    Back();
    // Even a direct call must not lose the claim: the button still works afterwards, and the
    // double tap leaves the 500 of sector 0 paid once.
    Spin::_instance->DisAblePopup();
    DoubleTap(kClaim);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(Pref("CountSpin"), 4);
    Back();
    EXPECT_FALSE(Shown("LuckySpin"));
}

TEST_F(LuckySpin, MoreSpinsComeFromVideosCoinsAndAPack) {
    OpenWheel(0);
    // One coin short of the price: the hub reports the lack of coins, and no spin is given.
    MenuControl::_coin = 4999;
    Tap("Turn");
    TapWhenSettled("SpinForCoins/Take");
    Play("expect shown OutOfCoins\n expect pref CountSpin 0\n expect pref ScoreOfMission35 0\n back");

    MenuControl::_coin = 5000;
    TapWhenSettled("Turn");
    TapWhenSettled("SpinForVideo/Take");
    WatchAd();
    // The video gives a spin and leaves the 5000 coins alone. CountSpin goes back to 0 because
    // Turn offers spins only when none is left; otherwise it would turn the wheel.
    Play("wait 0.5\n expect text Spins 1\n expect tappable Turn\n set CountSpin 0\n tap Turn");
    TapWhenSettled("SpinForCoins/Take");
    Play("expect text Spins 1\n expect pref ScoreOfAchievement5 5000\n expect hidden OutOfSpins");
    EXPECT_EQ(coins(), 0);

    Play("set CountSpin 0\n tap WheelPage/SpinPulse/Turn\n wait 0.4\n tap SpinPack/Take\n expect text Spins 10");
}

class SevenDays : public RewardsTest {
protected:
    void VisitNextDay() {
        platform().clock.Advance(kDay);
        EnterHub();
    }

    // Answers the amount that the popup showed.
    std::string ClaimToday() {
        // Back is pressed while the reward popup is open and must not close it. The amount is read
        // before the claim takes the popup away, and the second tap on the day's claim must not
        // bring it back.
        hub().OpenReward7Day();
        TapWhenSettled("ClaimPulse/Claim");
        Back();
        const std::string shown = TextOf(kAmount);
        TapWhenSettled(kClaim);
        Tap("ClaimPulse/Claim");
        EXPECT_FALSE(Shown("RewardPopup"));
        return shown;
    }
};

TEST_F(SevenDays, EachVisitDayPaysItsGiftOnceAndTheLastUnlocksAShip) {
    int total = 0;
    // The counter day names the cell from Day0 on, while the total grows to 5000, 13000, 23000 and
    // finally 71000. These coins do not count towards mission 20.
    for (int day = 0; const int gift : {5000, 8000, 10000, 13000, 15000, 20000}) {
        VisitNextDay();
        EXPECT_EQ(ClaimToday(), std::to_string(gift));
        EXPECT_EQ(TextOf(Format("Day{}/Gift", day++)), std::to_string(gift));
        EXPECT_EQ(coins(), total += gift);
        EXPECT_EQ(Pref("ScoreOfMission20"), 0);
    }
    VisitNextDay();
    // The seventh gift is one ship, so the popup reads 1 and the coins stay as they were.
    EXPECT_EQ(ClaimToday(), "1");
    EXPECT_EQ(Pref("UnlockPlayer1"), 1);
    EXPECT_EQ(coins(), total);

    VisitNextDay();
    VisitNextDay();
    // Nine visits have been made, but the counter stops at 8, past the last gift.
    EXPECT_EQ(Pref("Login7Days"), 8);
}

TEST_F(SevenDays, MissedDaysAreLostAndAnOwnedShipBecomesCoins) {
    // Entering the hub on a new day raises the counter from 6 to 7, so the last gift is due. The
    // six days before it are ticked although nothing was claimed, and only the 50000 coins for the
    // owned ship are paid.
    prefs().SetInt("Login7Days", 6);
    prefs().SetInt("UnlockPlayer1", 1);
    EnterHub();
    hub().OpenReward7Day();
    Play("expect shown Day5/Tick\n expect hidden Day6/Tick\n expect shown Days/Today");
    EXPECT_EQ(ClaimToday(), "50000");
    EXPECT_EQ(coins(), 50000);
    Play("expect shown Day6/Tick\n expect hidden Days/Today");
}

}  // namespace
