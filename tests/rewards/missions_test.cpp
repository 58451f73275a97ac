/*
 * Tests the daily missions with their chest bar, and the ladders of achievements. Their state
 * lives in prefs with numbered keys, so a test plants a profile, opens the hub or a panel, reports
 * progress through the static scoring methods and then compares prefs, coins and texts. Scoring
 * and paying are separate steps: progress makes a row claimable, and a tap on its claim pays it.
 * Scores are kept for missions outside the current set too.
 */
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "rewards/achievements.h"
#include "rewards/daily_missions.h"
#include "rewards/rewards_test.h"
#include "shell/localisation.h"

using engine::Format;

namespace {

class Missions : public RewardsTest {
protected:
    void OpenMissions() {
        EnterHub();
        hub().OpenPopupDailyMission();
        Wait(0.5);
    }

    // Being a set, it has fewer than three members if a mission was drawn twice.
    std::set<int> Drawn() { return {Pref("IdMission0"), Pref("IdMission1"), Pref("IdMission2")}; }
};

TEST_F(Missions, TheDailyResetRunsOncePerDayAndKeepsTheChestBar) {
    EnterHub();
    // A second visit on the same day must not count as another login or give another spin.
    EnterHub();
    Play("expect pref Login7Days 1\n expect pref CountSpin 1\n expect pref CountReset 0");

    const char* cleared[] = {"Check7DaysReward", "CheckBonus",         "CountVideo",      "CountReset",
                             "CountMission",     "CheckCLaimMission1", "ScoreOfMission44"};
    for (const char* key : cleared) prefs().SetInt(key, 2);
    prefs().SetInt("ScoreOnCrossBar", 12);
    MenuControl::_time = 900;
    platform().clock.Advance(kDay);
    EnterHub();
    for (const char* key : cleared) EXPECT_EQ(Pref(key), 0) << key;
    // The clock starts again from 0, and the bound leaves room for the time that entering the hub
    // takes.
    EXPECT_LT(MenuControl::_time, 2);
    Play("expect pref Login7Days 2\n expect pref CountSpin 2\n expect pref ScoreOnCrossBar 12");
}

TEST_F(Missions, ASetIsThreeDifferentMissionsThatSomethingFeeds) {
    EnterHub();
    std::set<int> neverDrawn;
    // Starts with the 45 ids and strikes out those that are drawn. If the other 39 are equally
    // likely, one is in a set with a chance of 3 in 39, so 300 sets practically cannot miss it.
    // What remains are the ids that the draw leaves out.
    for (int id = 0; id < 45; ++id) neverDrawn.insert(id);
    for (int set = 0; set < 300; ++set) {
        DailyMissionControl::_instance->ResetMission();
        ASSERT_EQ(Drawn().size(), 3u);
        for (int id : Drawn()) neverDrawn.erase(id);
    }
    EXPECT_THAT(neverDrawn, testing::ElementsAre(24, 30, 34, 38, 41, 44));
}

TEST_F(Missions, EveryDescriptionNamesItsGoalInEveryLanguage) {
    GiveMissions({0, 0, 0});
    OpenMissions();
    // The loop runs over its own copy of the list, so it does not matter what SetLanguage does to
    // the original.
    for (const std::string& language : std::vector(CustomLocalization::knownLanguages())) {
        CustomLocalization::SetLanguage(language);
        for (int id = 0; id < 45; ++id) {
            prefs().SetInt("IdMission0", id);
            DailyMissionControl::_instance->CheckAchievement();
            // Cuts off "0/", so that "0/1000" gives 1000. This needs a score of 0; a score of two
            // digits would leave part of itself in the goal.
            std::string goal = TextOf("Mission0/Bar/Value").substr(2);
            if (goal == "1000") goal = "1K";
            if (goal == "1") continue;  // may go unsaid
            EXPECT_THAT(TextOf("Mission0/Task"), testing::HasSubstr(goal)) << id;
        }
    }
}

TEST_F(Missions, AReachedMissionStopsCountingAndPaysWhatItShowsOnce) {
    GiveMissions({15, 20, 4});
    OpenMissions();
    // 900 of 1000 is not enough, so the claim that follows must pay nothing.
    DailyMissionControl::ScoreCoinsGained(900);
    Tap("Mission0/Claim");
    EXPECT_EQ(coins(), 0);

    DailyMissionControl::ScoreCoinsGained(5000);
    DailyMissionControl::ScoreCoinsGained(100);
    // The gain that reaches the goal is kept in full, 900 + 5000 = 5900, and the next 100 are no
    // longer counted. The bar shows no more than the goal.
    EXPECT_EQ(Pref("ScoreOfMission15"), 5900);
    EXPECT_EQ(TextOf("Mission0/Bar/Value"), "1000/1000");

    Tap("Mission0/Claim");
    Tap("Mission0/Claim");
    // A second payment would make the coins twice the price shown. The check of mission 20 below
    // also proves that the price itself is not scored, as 900 + 5000 + 100 gives the 6000.
    EXPECT_EQ(TextOf("Mission0/Price"), Format("x{}", coins()));
    Play("expect shown Mission0/Done\n expect pref ScoreOnCrossBar 1\n expect pref ScoreOfMission20 6000");
}

TEST_F(Missions, ProgressOutlivesTheHubAndTheThirdClaimCompletesASet) {
    // These 7 come before the set is given and must not carry over: mission 4 later reads 30 and
    // not 37.
    DailyMissionControl::ScoreOnMission(0, 5, 7);
    GiveMissions({0, 1, 2});
    EnterHub();
    Load("SelectMap");
    // Scored on the map screen, away from the hub. The score is stored there, but the claim flag
    // stays 0.
    DailyMissionControl::ScoreOnMission(0, 5, 30);
    AchievementControl::ScoreOnAchievement(AchievementControl::kEnemies, 30);
    Play("expect pref ScoreOfMission4 30\n expect pref ScoreOfAchievement0 30\n expect pref CheckCLaimMission0 0");

    OpenMissions();
    for (int row = 0; row < 3; ++row) {
        // Checked before each of the three claims, so the set cannot count as complete after the
        // first or second.
        EXPECT_EQ(Pref("ScoreOfAchievement3"), 0);
        Tap(Format("Mission{}/Claim", row));
    }
    EXPECT_EQ(Pref("ScoreOfAchievement3"), 1);
}

TEST_F(Missions, TheBannerNamesTheMissionThatWasCompleted) {
    GiveMissions({0, 31, 35});
    EnterHub();
    // 10 is enough to complete mission 0, so the banner already has something to name when mission
    // 31 is completed, and it must move on to the newer one.
    DailyMissionControl::ScoreOnMission(0, 5, 10);
    DailyMissionControl::ScoreOnMission(31, 34, 1);
    EXPECT_EQ(TextOf("BannerText"), "Visit the shop");
}

TEST_F(Missions, ChestsAppearAtTheirPoints) {
    GiveMissions({0, 1, 2});
    OpenMissions();
    const std::map<int, std::string> chests = {
        {10, "IdReward0"}, {15, "IdReward1"}, {22, "IdReward2"}, {30, "IdReward3"}};
    for (int claim = 1; claim <= 31; ++claim) {
        // Makes the same row claimable again, so that one mission can supply the 31 points.
        prefs().SetInt("CheckCLaimMission0", 1);
        Tap("Mission0/Claim");
        // The comparison demands exactly 0 before a chest's points are reached and exactly 1 from
        // then on: at claim 14 only IdReward0 is set. The 31st claim leaves the bar at 30.
        for (const auto& [points, key] : chests) EXPECT_EQ(Pref(key), claim >= points) << claim << key;
    }
    EXPECT_EQ(Pref("ScoreOnCrossBar"), 30);
}

TEST_F(Missions, WaitingChestsArePaidOneAfterAnotherAndBackCannotInterrupt) {
    // The second chest is left out, so the chain has to step over a gap.
    for (const char* key : {"IdReward0", "IdReward2", "IdReward3"}) prefs().SetInt(key, 1);
    prefs().SetInt("ScoreOnCrossBar", 30);
    OpenMissions();
    const int normalBoxes = Pref("NormalBox");

    Tap("ClaimChest");
    // The amounts follow the order of the chests: three normal boxes and one epic box in all. Back
    // is pressed before each claim and must not skip a popup.
    for (const char* amount : {"1", "2", "1"}) {
        Back();
        EXPECT_EQ(TextOf("RewardPopup/Window/Amount"), amount);
        TapWhenSettled("RewardPopup/Window/Claim");
    }
    Tap("ClaimChest");
    Play("expect hidden RewardPopup\n expect pref EpicBox 1\n expect pref ScoreOnCrossBar 0");
    EXPECT_EQ(TextOf("Chests/Points"), "0/30");
    EXPECT_EQ(Pref("NormalBox"), normalBoxes + 3);
    EXPECT_EQ(coins(), 0);
}

TEST_F(Missions, ThreeWatchedVideosADayRerollTheSet) {
    GiveMissions({0, 1, 2});
    // A score of 10 makes mission 0 claimable, so its flag tells whether the old set is still in
    // place.
    prefs().SetInt("ScoreOfMission0", 10);
    OpenMissions();
    // An ad that is closed early keeps the set and uses up none of the day's videos, though it
    // counts as an ad shown. With the three watched ones that makes four, and the last tap starts
    // no fifth.
    Play("tap Reroll\n wait 1\n tap AdClose\n wait 10\n expect pref CheckCLaimMission0 1");
    for (int video = 0; video < 3; ++video) Play("tap Reroll\n until tappable AdCollect\n tap AdCollect\n wait 10");
    Play("tap Reroll\n wait 10\n expect pref CountReset 3\n expect ads rewarded 4\n expect pref CheckCLaimMission0 0");
    EXPECT_EQ(TextOf("Mission0/Bar/Value").substr(0, 2), "0/");
}

TEST_F(Missions, ADamagedProfileOpensBothPanels) {
    // The valid ids run from 0 to 44, so these lie just outside on both sides and at the far end.
    // The panels must open regardless, with scores limited to between 0 and the goal.
    GiveMissions({-1, 45, INT_MAX});
    for (const char* key : {"ScoreOnCrossBar", "IdOfAchievement0", "ScoreOfAchievement1"}) prefs().SetInt(key, INT_MAX);
    for (const char* key : {"ScoreOfMission0", "IdOfAchievement2", "ScoreOfAchievement2"}) prefs().SetInt(key, INT_MIN);
    OpenMissions();
    EXPECT_EQ(TextOf("Points"), "30/30");
    EXPECT_EQ(TextOf("Achievement2/Bar/Value"), "0/2");
}

using Achievements = RewardsTest;

TEST_F(Achievements, ALadderPaysEachTierOnceAndThenStopsCounting) {
    GiveMissions({0, 1, 2});
    EnterHub();
    // Kinds -1 and 7 lie outside the ladders and must be ignored. Kind 5 gets INT_MAX twice, which
    // would overflow if simply added; the score stops at 1,500,000, the goal of the last tier.
    for (int kind : {-1, 7, 5, 5}) AchievementControl::ScoreOnAchievement(kind, INT_MAX);
    EXPECT_EQ(Pref("ScoreOfAchievement5"), 1'500'000);
    hub().OpenPopupAchievement();
    EXPECT_EQ(TextOf("Achievement5/Task"), "Spend 5K coins");
    // This ladder has no score, so the tap must pay nothing; the exact sum of coins at the end
    // would reveal it.
    TapWhenSettled("Achievement0/Claim");

    for (int tier = 0; tier < 6; ++tier) {
        EXPECT_TRUE(AchievementControl::AnyClaimable());
        // Read before the tap, because the claim moves the row on to the next tier and its price.
        const std::string promised = TextOf("Achievement5/Price");
        const int before = coins();
        Tap("Achievement5/Claim");
        EXPECT_EQ(Format("x{}", coins() - before), promised);
    }
    // The six tiers are paid, so a seventh claim leaves the coins at 77,500.
    Tap("Achievement5/Claim");
    EXPECT_EQ(coins(), 77'500);
    EXPECT_FALSE(AchievementControl::AnyClaimable());
    EXPECT_GE(Pref("ScoreOfMission20"), 15'000);
    Play("expect shown Achievement5/Done\n expect text Achievement5/Bar/Value 1.5M/1.5M");
}

}  // namespace
