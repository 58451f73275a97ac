#include <gmock/gmock.h>

#include <algorithm>

#include "engine/render/image.h"
#include "shell/localisation.h"
#include "shell/menu/banner.h"
#include "shell/menu_control.h"
#include "support/game_test.h"

namespace {

class ProfileNotice : public GameTest {
protected:
    // The hub alone, past the first run, with the day's gifts taken.
    void OpenHub(const char* language) {
        prefs().SetString("Language", language);
        prefs().SetString("TimeOutGame", "2026-03-10T12:00:00");
        prefs().SetString("TimeRemind7", "2026-03-10T12:00:00");
        prefs().SetInt("Day", 10);
        prefs().SetInt("CheckBonus", 1);
        prefs().SetInt("Check7DaysReward", 1);
        Play("saves work\nload Menu\nwait 1");
    }

    // Whether the picture of `front` is drawn after that of `back`.
    bool DrawnOver(std::string_view front, std::string_view back) {
        const auto& order = world().DrawOrder();
        const auto at = [&](std::string_view node) {
            const auto* image = &Get<engine::Image>(node);
            return std::ranges::find(order, image, &engine::DrawItem::graphic) - order.begin();
        };
        return at(front) > at(back);
    }
};

// The words of the rules, for each language: while saves work, and while the disk is full.
struct QuitWords {
    const char* language;
    const char* saved;
    const char* lost;
};

TEST_F(ProfileNotice, TurnsTheQuitPromptIntoAWarningWhileSavesFail) {
    const QuitWords cases[] = {
        {"English", "Leave Voidlark? Your progress is saved.",
         "Leave Voidlark? The disk is full: your progress since the last save will be lost."},
        {"Vietnamese", "Thoát Voidlark? Tiến trình của bạn sẽ được lưu.",
         "Thoát Voidlark? Ổ đĩa đã đầy: tiến trình từ lần lưu gần nhất sẽ bị mất."},
        {"Japanese", "Voidlarkを終了しますか？ 進行状況は保存されます。",
         "Voidlarkを終了しますか？ ディスクが満杯のため、最後の保存以降の進行状況は失われます。"},
    };
    for (const auto& [language, saved, lost] : cases) {
        SCOPED_TRACE(language);
        Relaunch();
        OpenHub(language);
        Play("back\nwait 0.5");
        EXPECT_EQ(TextOf("QuitPrompt/Window/Message"), saved);
        Play("saves fail full\nwait 0.1");  // while it is open
        EXPECT_EQ(TextOf("QuitPrompt/Window/Message"), lost);
        Play("saves work\nwait 0.1");
        EXPECT_EQ(TextOf("QuitPrompt/Window/Message"), saved);
        Play("saves fail full\nwait 0.1\nlayout the quit prompt\ntap QuitPrompt/Window/Yes\nexpect quit");
    }
}

// Each way of failing has its own reason in the prompt, as in the notice.
TEST_F(ProfileNotice, GivesTheQuitPromptTheReasonOfEachFault) {
    OpenHub("English");
    Play("back\nwait 0.5");
    const std::pair<const char*, const char*> cases[] = {
        {"refused", "The game may not write its file:"},
        {"busy", "Another program is using the file:"},
        {"broken", "The disk reports an error:"},
    };
    for (const auto& [fault, reason] : cases) {
        Play(std::string("saves fail ") + fault + "\nwait 0.1");
        EXPECT_THAT(TextOf("QuitPrompt/Window/Message"), testing::HasSubstr(reason)) << fault;
    }
}

// A card covers all but the notice, which stands in the card's place for it; and a save that fails under the clip's
// card, as its reward is stored, is told before the card closes.
TEST_F(ProfileNotice, StandsOverTheAdCards) {
    OpenHub("English");
    Play("saves fail full\nads cards\ntap SpinEntry\nwait 0.5\nexpect shown AdInterstitial\nlayout");
    EXPECT_TRUE(DrawnOver("ProfileNotice/Plate", "AdInterstitial"));
    Play(
        "tap AdClose\nsaves work\nwait 0.1\nexpect hidden ProfileNotice/Plate\ntap Turn\nwait 0.5\ntap "
        "SpinForVideo/Take");
    Play(
        "wait 1\nsaves fail full\nuntil tappable AdCollect\nexpect shown AdEarned\nexpect shown "
        "ProfileNotice/Plate\nlayout");
    EXPECT_TRUE(DrawnOver("ProfileNotice/Plate", "AdClip"));
    EXPECT_EQ(Find("ProfileNotice").opacity, 1);
}

// The title's and the level select's loading screens, which cover their screens, leave the notice in sight.
TEST_F(ProfileNotice, StandsOverTheLoadingScreens) {
    OpenHub("English");  // which the level select takes for granted
    for (const char* scene : {"TapToStart", "SelectMap"}) {
        SCOPED_TRACE(scene);
        Play(std::string("saves fail full\nload ") + scene + "\nwait 0.5\nshow Loading\nwait 0.2");
        EXPECT_TRUE(Shown("ProfileNotice/Plate"));
        EXPECT_TRUE(DrawnOver("ProfileNotice/Plate", "Loading"));
    }
}

// The banner of a pack bought as the disk fills comes to rest below the notice that the purchase's save brings up,
// with its title and words whole, and still in front of the screen.
TEST_F(ProfileNotice, LetsTheBannerOfAPackRestBelowIt) {
    for (const char* language : {"English", "Japanese"}) {
        SCOPED_TRACE(language);
        Relaunch();
        OpenHub(language);
        Play("tap ShopEntry\nwait 1");
        MenuControl::_instance->CallNotiMission(NotificationBanner::kPack, CustomLocalization::Get(256));
        Play("wait 0.1\nsaves fail full\nwait 0.5\nlayout the banner below the notice");
        const engine::Rect banner = Find("Banner").worldBounds(), plate = Find("ProfileNotice/Plate").worldBounds();
        EXPECT_LE(banner.max.y, plate.min.y);
        EXPECT_GE(banner.min.y, -engine::kCanvasSize.y / 2 / engine::kPixelsPerUnit);
        Play("wait 3\nsaves work\nwait 0.1");
        MenuControl::_instance->CallNotiMission(NotificationBanner::kPack, CustomLocalization::Get(256));
        Play("wait 0.5");
        EXPECT_GT(Find("Banner").worldBounds().max.y, plate.max.y) << "at its own place while saves work";
    }
}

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
