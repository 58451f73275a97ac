#pragma once

#include "support/game_test.h"

// A player who is past the first run, left a moment ago with full stamina, and has seen today's popups.
class ReturningPlayer : public GameTest {
protected:
    ReturningPlayer() {
        for (const char* stamp : {"TimeOutGame", "TimeRemind7"}) prefs().SetString(stamp, platform().clock.Stamp());
        prefs().SetInt("Stamina", 10);
        prefs().SetInt("Day", platform().clock.DayOfMonth());
        prefs().SetInt("CheckBonus", 1);
        prefs().SetInt("Check7DaysReward", 1);
    }

    void SetStampAgo(const char* key, int seconds) {
        prefs().SetString(key, platform::FormatStamp(platform().clock.Now() - seconds));
    }
};
