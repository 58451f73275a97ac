/*
 * Checks how a player's wallet, stamina and clocks are read from the store, run on by the second
 * and written back. Tests of exact counts call Profile directly, second by second; others load the
 * hub, let frames, time in the background or a kill pass, and then compare Profile's static
 * fields, the labels or the stored keys. Values meant for a load must be in the store before it,
 * since the fields go on from what it read.
 */
#include "shell/profile.h"

#include <climits>

#include "shell/menu_control.h"
#include "support/returning_player.h"

namespace {

class ProfileTest : public ReturningPlayer {
protected:
    // Counts seconds without running a frame, and drops what each one reports.
    static void Advance(int seconds) {
        for (int second = 0; second < seconds; ++second) Profile::AdvanceOneSecond();
    }
};

TEST_F(ProfileTest, NewPlayerGetsStaminaBoxesAndTheFirstOffers) {
    // Turns the fixture's returning player into a new one, which must be done before the load
    // looks for these keys.
    for (const char* key : {"TimeOutGame", "TimeRemind7", "Stamina"}) prefs().DeleteKey(key);
    Load("Menu");
    EXPECT_TRUE(Profile::IsFirstRun());
    EXPECT_EQ(Profile::_stamina, 10);
    EXPECT_EQ(prefs().GetInt("IdMinigunLeft"), -1);
    for (const char* key : {"NormalBox", "VideoOpenBox", "UnlockPlayer0", "UnlockMinigun1", "UnlockSidekick3",
                            "GetPackSale0v1", "GetPackSale1v1", "GetPackSale8v1"})
        EXPECT_EQ(prefs().GetInt(key), 1) << key;
}

TEST_F(ProfileTest, StaminaCatchesUpAfterTimeAway) {
    struct Case {
        int stamina, period, away, newStamina, newPeriod;
    };
    // Period and time away are added and split at 600 seconds a point: 100 + 1500 = 1600 gives two
    // points with 400 left over, so 7 becomes 9. Regained points stop at 10 and leave no period,
    // while a stock of 12 is neither raised nor cut. Negative time takes points away, but never
    // below 0, and INT_MIN must not wrap round on the way.
    const Case cases[] = {{7, 100, 1500, 9, 400},   {3, 590, 9, 3, 599},
                          {4, 590, 10, 5, 0},  // the point under way is completed
                          {5, 500, 1400, 8, 100},   {9, 0, 10800, 10, 0},
                          {12, 0, 10800, 12, 0},    {1, 0, -1800, 0, 0},  // the clock was set back
                          {INT_MIN, 0, -1800, 0, 0}};
    for (const Case& away : cases) {
        SCOPED_TRACE(away.stamina);
        prefs().SetInt("Stamina", away.stamina);
        prefs().SetInt("TimeStamina", away.period);
        SetStampAgo("TimeOutGame", away.away);
        Profile::Load();
        EXPECT_EQ(Profile::_stamina, away.newStamina);
        EXPECT_EQ(Profile::_timeStamina, away.newPeriod);
    }
}

TEST_F(ProfileTest, StaminaRegeneratesEveryTenMinutesUpToTen) {
    Profile::_stamina = 8;
    Advance(599);
    EXPECT_EQ(Profile::_stamina, 8);
    Advance(1);
    EXPECT_EQ(Profile::_stamina, 9);
    // The first 600 of these seconds bring the tenth point; the other 1300 must not pile up in the
    // period, or a point spent later would come back too soon.
    Advance(1900);
    EXPECT_EQ(Profile::_stamina, 10);
    EXPECT_EQ(Profile::_timeStamina, 0);
}

TEST_F(ProfileTest, OnlineMilestonesArmOnceAndStayClaimed) {
    std::vector<int> armedAt;
    for (int second = 1; second <= 4000; ++second) {
        if (Profile::AdvanceOneSecond().onlineReward) armedAt.push_back(second);
        // Marks the first milestone, armed at 600, as claimed; the seconds that follow must not
        // put it back to 1.
        if (second == 700) prefs().SetInt("CheckOnline1", 2);
    }
    EXPECT_EQ(armedAt, (std::vector{600, 1200, 1800, 3600}));
    EXPECT_EQ(prefs().GetInt("CheckOnline1"), 2);
    EXPECT_EQ(prefs().GetInt("CheckOnline4"), 1);
    // 4000 calls leave 3601: the clock halts one second past the last milestone.
    EXPECT_EQ(Profile::_time, 3601);
}

TEST_F(ProfileTest, OnlineTimeStartsOverWhenTheDayTurnsInTheBackground) {
    prefs().SetFloat("Time", 500);
    Load("Menu");
    Background(60);
    EXPECT_NEAR(Profile::_time, 500, 1);
    // A whole day away turns the date at whatever hour it begins.
    Background(24 * 3600);
    EXPECT_NEAR(Profile::_time, 0, 1);
}

TEST_F(ProfileTest, ClocksRunOnAfterTheHubIsGoneAndWhilePaused) {
    Load("Menu");
    Load("SelectMap");
    engine::Time::scale = 0;
    Wait(10.1);
    EXPECT_EQ(Profile::_time, 10);
}

TEST_F(ProfileTest, DamagedValuesCostNothingElse) {
    prefs().SetInt("coin", 900);
    prefs().SetInt("Stamina", 4);
    prefs().SetString("TimeOutGame", "yesterday");
    prefs().SetInt("TimeNormalBox", 7);
    prefs().SetInt("ValueTimeNormalBox", 1000);
    prefs().SetInt("ValueTimeVideoOpenBox", INT_MIN);
    prefs().SetInt("TimeStamina", INT_MAX);
    prefs().SetFloat("Time", -1e30f);
    prefs().SetString("IdPlayer", "ship");
    Load("Menu");
    Wait(2.1);
    EXPECT_EQ(Profile::_coin, 900);
    EXPECT_EQ(Profile::_stamina, 4);
    // The box's stamp is no readable time, so nothing is added for time away: 1000 and the two
    // seconds waited.
    EXPECT_EQ(Profile::_timeNormalBox, 1002);
}

// Without ending the first run, which only a save does.
TEST_F(ProfileTest, TheStoreHoldsTheWalletStaminaAndClocksOfEveryFrame) {
    for (const char* key : {"TimeOutGame", "Stamina"}) prefs().DeleteKey(key);
    prefs().SetInt("NormalBox", 0);
    prefs().SetString("TimeNormalBox", engine::WallClock().Stamp());
    Load("Menu");
    Profile::_coin = 321;
    Profile::_stamina = 4;
    Wait(3.1);
    EXPECT_EQ(prefs().GetInt("coin"), 321);
    EXPECT_EQ(prefs().GetInt("Stamina"), 4);
    EXPECT_EQ(prefs().GetInt("TimeStamina"), 3);
    EXPECT_EQ(prefs().GetFloat("Time"), 3);
    EXPECT_EQ(prefs().GetInt("ValueTimeNormalBox"), 3);
    EXPECT_EQ(prefs().GetString("TimeNormalBox"), engine::WallClock().Stamp());
    EXPECT_TRUE(Profile::IsFirstRun());
}

// A kill leaves an old save behind it, but clocks as fresh as its last frame: the time away counts from that frame.
TEST_F(ProfileTest, AfterAKillTheTimeAwayCountsFromTheLastFrame) {
    prefs().SetInt("Stamina", 3);
    prefs().SetInt("NormalBox", 0);
    prefs().SetString("TimeNormalBox", engine::WallClock().Stamp());
    prefs().SetInt("ValueTimeNormalBox", 0);
    Load("Menu");
    Wait(1800.1);  // in front: three points, and half the box's hour
    ASSERT_EQ(Profile::_stamina, 6);
    Profile::_stamina -= 2;  // as a battle would spend them
    Wait(0.1);
    Kill(1200);  // two points more, and a third of the hour
    Load("Menu");
    // 3 + 3 - 2 + 2 = 6 points, and 1800 + 1200 = 3000 seconds for the box. Counted from the load
    // instead, the 1800 seconds played would come in twice.
    EXPECT_EQ(Profile::_stamina, 6);
    EXPECT_NEAR(Profile::_timeNormalBox, 3000, 1);
    EXPECT_FALSE(Profile::IsFirstRun());
}

TEST_F(ProfileTest, QuittingAsTheHubLoadsKeepsTheWallet) {
    prefs().SetInt("coin", 900);
    // Going to the background and quitting both follow the hub's scene with no wait between, when
    // a save could still catch a wallet that is not yet read.
    Play(
        "load TapToStart\n tap Start\n until scene Menu\n background 5\n relaunch\n load TapToStart\n tap Start\n"
        "until scene Menu\n quit\n expect pref coin 900\n expect pref Stamina 10");
}

TEST_F(ProfileTest, WalletChangesAtOnceSaturatesAndIsCountedUp) {
    prefs().SetInt("coin", 100);
    Load("Menu");
    // The sum, 20000101, is odd and above 2^24, so a count kept in a float would end on 20000100.
    MenuControl::_instance->CongCoin(20000001);
    EXPECT_EQ(Profile::_coin, 20000101);
    EXPECT_EQ(TextOf("TopBar/Coins"), "100");
    Wait(0.8);
    EXPECT_EQ(TextOf("TopBar/Coins"), "20000101");
    EXPECT_EQ(prefs().GetInt("coin"), 20000101);
    MenuControl::_instance->CongCoin(INT_MAX);
    EXPECT_EQ(Profile::_coin, INT_MAX);
}

}  // namespace
