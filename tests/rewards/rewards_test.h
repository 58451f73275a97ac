#pragma once

#include <array>

#include "engine/core/format.h"
#include "shell/menu_control.h"
#include "support/game_test.h"

// A player past the first run, with an empty wallet, whose hub opens no popups by itself.
class RewardsTest : public GameTest {
protected:
    static constexpr double kDay = 24 * 3600;

    RewardsTest() {
        prefs().SetString("TimeOutGame", platform().clock.Stamp());
        prefs().SetInt("coin", 0);
    }

    void EnterHub() {
        MenuControl::_dontShow = true;
        Load("Menu");
        Step(2);
    }

    // Before EnterHub: today's reset has already run, and has drawn these.
    void GiveMissions(std::array<int, 3> ids) {
        prefs().SetInt("Day", platform().clock.DayOfMonth());
        for (int row = 0; row < 3; ++row) prefs().SetInt(engine::Format("IdMission{}", row), ids[row]);
    }

    static MenuControl& hub() { return *MenuControl::_instance; }
    static int coins() { return MenuControl::_coin; }
    int Pref(std::string_view key) { return prefs().GetInt(key); }

    void TapWhenSettled(std::string_view node) {
        Wait(0.4);
        Tap(node);
    }
};
