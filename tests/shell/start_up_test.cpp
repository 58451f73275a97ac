/*
 * Follows a launch from the region check and the splash through the title to the loading screens,
 * and checks which scene or popup each stage leads to. The tests set the device's locale, network
 * or remote version first, then load the scene that reads it. Waits are set just short of a delay
 * or just past it, so a changed delay in the game needs its waits changed here.
 */
#include <gmock/gmock.h>

#include "battle/game_manager.h"
#include "engine/core/error.h"
#include "engine/render/text.h"
#include "engine/timing/time.h"
#include "shell/localisation.h"
#include "shell/start_up/loading_screen.h"
#include "support/game_test.h"

namespace {

class StartUp : public GameTest {};

TEST_F(StartUp, OnlyVietnamWaitsAtTheHealthNotice) {
    struct Case {
        const char* locale;
        int offset;
        bool waits;
    };
    // The offset is in minutes, 420 being seven hours. It counts only together with en_US, and
    // only when exact, as 410 and 430 show; th_TH shares it and goes on, while vi_VN waits even at
    // 0.
    const Case cases[] = {
        {"th_TH", 420, false}, {"en_US", 410, false}, {"en_US", 430, false}, {"en_US", 420, true}, {"vi_VN", 0, true}};
    for (const Case& device : cases) {
        platform().locale.tag = device.locale;
        platform().locale.offsetMinutes = device.offset;
        Load("RegionCheck");
        Wait(0.5);
        EXPECT_EQ(InScene("RegionCheck"), device.waits) << device.locale << " " << device.offset;
    }
    // Needs the last case to be one that waits, since the notice must still be open for the tap.
    Play("tap Continue\n expect scene splpage");
}

TEST_F(StartUp, LanguageIsTheStoredOneElseTheDevices) {
    struct Case {
        const char* stored;
        const char* locale;
        const char* language;
    };
    // A known stored language wins over the device's; an unknown one, as Martian, gives way to it,
    // and a device language without a translation, as German, ends in English.
    const Case cases[] = {{"", "ja_JP", "Japanese"},
                          {"", "de_DE", "English"},
                          {"Vietnamese", "ja_JP", "Vietnamese"},
                          {"Martian", "ja_JP", "Japanese"}};
    for (const Case& launch : cases) {
        Relaunch();
        prefs().SetString("Language", launch.stored);
        platform().locale.tag = launch.locale;
        Load("splpage");
        EXPECT_EQ(CustomLocalization::language(), launch.language);
    }
}

TEST_F(StartUp, OfflineNoticeGoesWithTheNetworkOrThePlayButton) {
    // The second half stays offline, so the three seconds would show a notice that came back after
    // the tap.
    Play(R"(network off
            load TapToStart
            expect shown NoNetwork
            network on
            wait 1.1
            expect hidden NoNetwork

            network off
            load TapToStart
            tap PlayOn
            wait 3
            expect hidden NoNetwork)");
}

TEST_F(StartUp, NewerVersionOffersTheStorePage) {
    // Update opens the link but leaves the popup up, which is why it still has to be closed.
    Play(R"(remote version 1
            load TapToStart
            expect hidden UpdatePopup
            remote version 2
            load TapToStart
            tap Update
            expect link https://store.voidlark.example/store/apps/details?id=example.voidlark
            tap UpdatePopup/Window/Close
            expect hidden UpdatePopup)");
}

TEST_F(StartUp, LoadingScreenShowsATipAndTakesTheChosenMapToItsScene) {
    std::vector<std::string> tips;
    for (int key = 203; key <= 207; ++key) tips.push_back(CustomLocalization::Get(210) + CustomLocalization::Get(key));
    prefs().SetString("TimeOutGame", "2026-03-10T12:00:00");
    const struct {
        int map;
        const char* scene;
    } cases[] = {{37, "World4"}, {90, "World10"}, {1003, "ThienthachMode"}};
    for (const auto& [map, scene] : cases) {
        Load("Menu");
        // Must precede Open, which is told only that a battle follows. 37 and 90 both fit map / 10
        // + 1 in whole numbers, giving worlds 4 and 10.
        GameManager::_idMap = map;
        Get<LoadingTest>("Loading").Open(LoadingTest::kBattle);
        Step();
        const std::string& tip = Get<engine::Text>("Loading/TipFrame/Tip").text();
        // Compared before the wait, which replaces the scene that holds the text.
        EXPECT_EQ(std::ranges::count(tips, tip), 1) << tip;
        Wait(1.6);
        EXPECT_TRUE(InScene(scene)) << map;
    }
}

TEST_F(StartUp, TimedLoaderTakesFiveRealSeconds) {
    LoadObjects("<use template='timed_loader' scene='TapToStart'/>");
    engine::Time::scale = 0;
    Wait(4.9);
    EXPECT_FALSE(InScene("TapToStart"));
    Wait(0.2);
    EXPECT_TRUE(InScene("TapToStart"));
}

// Else the player would sit on the loading screen for good.
TEST_F(StartUp, AScenePastLoadingStopsTheGameWithItsName) {
    LoadObjects("<use template='timed_loader' scene='Nowhere'/>");
    // Passes without a throw: the missing scene is met only when the five seconds are up, inside
    // the call below.
    Wait(4.9);
    EXPECT_THAT([&] { Wait(0.2); },
                testing::ThrowsMessage<engine::Unplayable>(testing::HasSubstr("(there is no scene 'Nowhere')")));
}

}  // namespace
