#include <gtest/gtest.h>

#include "support/game_test.h"

namespace {

class ProfileNotice : public GameTest {};

// While saves fail, the hub's popups that reach up to its wordmark, where the notice stands on the hub, open through
// their entries as a player opens them, and keep their titles and buttons clear of it in each language.
TEST_F(ProfileNotice, StandsClearOfWhatTheHubsPopupsShow) {
    for (const char* language : {"English", "Vietnamese", "Japanese"}) {
        SCOPED_TRACE(language);
        Relaunch();
        prefs().SetString("Language", language);
        prefs().SetString("TimeOutGame", "2026-03-10T12:00:00");  // past the first run, with the day's gifts taken
        prefs().SetString("TimeRemind7", "2026-03-10T12:00:00");
        prefs().SetInt("Day", 10);
        prefs().SetInt("CheckBonus", 1);
        prefs().SetInt("Check7DaysReward", 1);
        Play(R"(saves fail full
            load Menu
            wait 1
            tap LoginEntry
            layout the seven-day login
            tap SevenDays/Window/Close
            tap OnlineEntry
            layout the online rewards
            tap OnlineRewards/Window/Close
            tap LeaderboardEntry
            layout the leaderboard)");
        EXPECT_TRUE(Shown("ProfileNotice/Plate"));
    }
}

}  // namespace
