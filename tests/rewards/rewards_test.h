#pragma once

#include <array>
#include <map>

#include "engine/core/format.h"
#include "engine/ui/input.h"
#include "rewards/lucky_spin.h"
#include "shell/menu_control.h"
#include "support/game_test.h"

// A player past the first run, with an empty wallet, whose hub opens no popups by itself.
class RewardsTest : public GameTest {
protected:
    static constexpr double kDay = 24 * 3600;
    static constexpr double kVideoReload = 5.5;  // until the next video is ready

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

    // The second tap lands on whatever the first has left there.
    void DoubleTap(std::string_view node) {
        Wait(0.4);
        const engine::Vec2 point = engine::WorldToCanvas(Find(node).position());
        Tap(node);
        Press(point);
        Release();
    }

    // All that a reward can give.
    std::map<std::string, int> Holdings() {
        std::map<std::string, int> holdings = {{"coins", coins()}};
        for (const char* key : {"Item0", "Item1", "Item2", "Item3", "Item4", "Item5", "Item6", "NormalBox", "EpicBox",
                                "UnlockPlayer1", "UnlockPlayer2", "UnlockMinigun6"})
            holdings[key] = Pref(key);
        return holdings;
    }

    // Makes the next draw of the game's rules land the wheel on this sector.
    static void RigWheel(int sector) {
        std::uint64_t seed = 0;
        while (Spin::SectorOfRoll(engine::RandomStream(seed).Int(0, 100)) != sector) ++seed;
        engine::Random() = engine::RandomStream(seed);
    }
};
