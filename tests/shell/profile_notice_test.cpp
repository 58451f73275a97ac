#include <gmock/gmock.h>

#include <algorithm>

#include "engine/render/image.h"
#include "engine/timing/time.h"
#include "shell/localisation.h"
#include "shell/menu/banner.h"
#include "shell/menu_control.h"
#include "support/game_test.h"

namespace {

using platform::SaveFault;

constexpr const char* kPlate = "ProfileNotice/Plate";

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

    engine::Vec2 CentreOf(std::string_view node) {
        const engine::Rect bounds = Find(node).worldBounds();
        return (bounds.min + bounds.max) / 2.f;
    }
    // Whether the notice stands, whole and opaque, at the place that the node keeps for it.
    bool StandsAt(std::string_view place) {
        return Shown(kPlate) && Find("ProfileNotice").opacity == 1 &&
               glm::distance(CentreOf(kPlate), CentreOf(place)) < 0.01f;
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
         "Voidlarkを終了しますか？ ディスクが満杯のため、 最後の保存以降の進行状況は失われます。"},
    };
    for (const auto& [language, saved, lost] : cases) {
        SCOPED_TRACE(language);
        Relaunch();
        OpenHub(language);
        Play("back\nwait 0.5");
        EXPECT_EQ(TextOf("QuitPrompt/Window/Message"), saved);
        Play("saves fail full\nwait 0.1");  // while it is open
        EXPECT_EQ(TextOf("QuitPrompt/Window/Message"), lost);
        Play("saves work\nwait 1.6");  // a moment
        EXPECT_EQ(TextOf("QuitPrompt/Window/Message"), saved);
        Play("saves fail full\nwait 0.1\nlayout the quit prompt\ntap QuitPrompt/Window/Yes\nexpect quit");
    }
}

// Each way of failing has its own words in the notice, with what the player can do, and its own reason in the prompt;
// and where only the syncs fail, both say that the progress is kept.
TEST_F(ProfileNotice, GivesEachFaultItsOwnWords) {
    OpenHub("English");
    Play("back\nwait 0.5");
    struct Case {
        const char* fault;  // of the script's step
        const char* notice;
        const char* reason;
    };
    const Case cases[] = {
        {"full", "Not saved: the disk is full. Free some space.", "The disk is full:"},
        {"limit", "Not saved: the system limits file size. Raise it.",
         "The system limits the size of the game's files:"},
        {"files", "Not saved: too many files open. Raise ulimit -n.", "The game may open no more files (ulimit -n):"},
        {"refused", "Not saved: the game may not write its file.", "The game may not write its file:"},
        {"immutable", "Not saved: the file is locked (chattr -i).", "The file is locked against every change:"},
        {"busy", "Not saved: another program is using the file.", "Another program is using the file:"},
        {"broken", "Not saved: the disk reports an error.", "The disk reports an error:"},
        {"stalled", "Progress waits for the disk: not saved yet.",
         "The disk has not answered: your progress since then"},
        {"full unsynced", "Progress kept, but not yet safe from a power cut.",
         "Your progress is kept, but not yet safe from a power cut"},
    };
    for (const auto& [fault, notice, reason] : cases) {
        Play(std::string("saves work\nwait 1.6\nsaves fail ") + fault + "\nwait 0.1");
        EXPECT_EQ(TextOf(kPlate), notice) << fault;
        EXPECT_THAT(TextOf("QuitPrompt/Window/Message"), testing::HasSubstr(reason)) << fault;
    }
}

// The quit prompt is opened while saves work, and the quit's own save then fails: the prompt comes back with the
// words of that failure, and YES then leaves; also where only the syncs failed, so that all is kept.
TEST_F(ProfileNotice, AsksAgainWhenTheQuitsOwnSaveFails) {
    struct Case {
        const char* language;
        const char* fault;  // of the script's step
        const char* words;
    };
    const Case cases[] = {
        {"English", "full", "Leave Voidlark? The disk is full: your progress since the last save will be lost."},
        {"Vietnamese", "stalled", "Thoát Voidlark? Ổ đĩa chưa trả lời: tiến trình từ lúc đó sẽ bị mất."},
        {"Japanese", "limit",
         "Voidlarkを終了しますか？ ファイルサイズが制限されているため、 最後の保存以降の進行状況は失われます。"},
        {"English", "broken unsynced", "Leave Voidlark? Your progress is kept, but not yet safe from a power cut."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.words);
        StartAfresh();
        OpenHub(each.language);
        Play(std::string("back\nwait 0.5\nsaves fail at quit ") + each.fault);
        EXPECT_NE(TextOf("QuitPrompt/Window/Message"), each.words);
        Play("tap QuitPrompt/Window/Yes\nwait 0.1");
        EXPECT_FALSE(app().hasQuit());
        EXPECT_TRUE(Shown("QuitPrompt"));
        EXPECT_EQ(TextOf("QuitPrompt/Window/Message"), each.words);
        Play("tap QuitPrompt/Window/Yes\nexpect quit");
    }
}

// The window's close asks the same where the hub can ask, and leaves at once while the saves work, at the second
// close, and at a signal's quit, which cannot wait for an answer.
TEST_F(ProfileNotice, AsksAtTheWindowsCloseWhenItsSaveFails) {
    OpenHub("English");
    Play("close\nexpect quit");

    StartAfresh();
    OpenHub("English");
    Play("saves fail at quit busy\nclose\nwait 0.1\nexpect shown QuitPrompt");
    EXPECT_FALSE(app().hasQuit());
    EXPECT_EQ(TextOf("QuitPrompt/Window/Message"),
              "Leave Voidlark? Another program is using the file: your progress since the last save will be lost.");
    Play("close\nexpect quit");

    StartAfresh();
    OpenHub("English");
    Play("saves fail at quit busy\nquit\nexpect quit");

    // closed while away, where the game asks again on its return, with its sound
    StartAfresh();
    OpenHub("English");
    Play("saves fail at quit busy");
    app().Handle({platform::InputEvent::Type::FocusLost});
    app().Handle({platform::InputEvent::Type::Close});
    EXPECT_FALSE(app().hasQuit());
    EXPECT_FALSE(platform().audio.paused);
}

// A fault that comes and goes with every frame, as on a disk full to its last block, is told steadily and in the
// same words for seconds on end; and once saves work, the notice goes within a moment.
TEST_F(ProfileNotice, StaysSteadyWhileAFaultComesAndGoes) {
    struct Case {
        const char* what;
        SaveFault odd, even;
    };
    const Case cases[] = {{"failing and working", SaveFault::diskFull, SaveFault::none},
                          {"two faults in turn", SaveFault::diskFull, SaveFault::inUse}};
    const auto framesOf = [](double seconds) { return static_cast<int>(seconds / engine::kFrameSeconds + 0.5); };
    for (const auto& [what, odd, even] : cases) {
        SCOPED_TRACE(what);
        Relaunch();
        OpenHub("English");
        Play("back\nwait 0.5");  // the quit prompt, whose words follow the saves as well
        int frame = 0;
        afterFrame = [&, odd = odd, even = even] { simulatedPrefs().fault = ++frame % 2 == 1 ? odd : even; };
        Play("wait 0.5");  // past its fading in
        int unsteady = 0, changes = 0, promptChanges = 0;
        std::string words = TextOf(kPlate), question = TextOf("QuitPrompt/Window/Message");
        for (int i = 0; i < framesOf(5); ++i) {
            Step();
            unsteady += !Shown(kPlate) || Find("ProfileNotice").opacity < 1 || Find(kPlate).opacity < 1;
            if (const std::string now = TextOf(kPlate); now != words) {
                words = now;
                ++changes;
            }
            if (const std::string now = TextOf("QuitPrompt/Window/Message"); now != question) {
                question = now;
                ++promptChanges;
            }
        }
        EXPECT_EQ(unsteady, 0);
        EXPECT_LE(changes, 1) << "in 5 s, at 3 s at least a text";
        EXPECT_LE(promptChanges, 1);
        afterFrame = nullptr;
        simulatedPrefs().fault = SaveFault::none;
        int told = 0;
        while (Shown(kPlate) && told < framesOf(5)) {
            Step();
            ++told;
        }
        EXPECT_LE(told, framesOf(::ProfileNotice::kReadMomentSeconds)) << "frames that it told of saved progress";
    }
    // A fault of one frame is told for a moment, no more.
    Play("saves fail busy\nwait 0.02\nsaves work");
    int told = 0;
    while (Shown(kPlate) && told < 500) {
        Step();
        ++told;
    }
    EXPECT_GE(told, framesOf(1));
    EXPECT_LE(told, framesOf(::ProfileNotice::kMomentSeconds));
}

// A question that opens on a frame whose save happened to work, while the notice still tells the fault of the frame
// before, tells it too: it never calls saved what the notice calls not saved.
TEST_F(ProfileNotice, AQuestionOpenedWhileTheNoticeTellsAFaultTellsItToo) {
    OpenHub("English");
    Play("saves fail full\nwait 0.5\nsaves work\nback\nwait 0.1");
    ASSERT_TRUE(Shown(kPlate));
    EXPECT_EQ(TextOf("QuitPrompt/Window/Message"),
              "Leave Voidlark? The disk is full: your progress since the last save will be lost.");
}

// The interstitial that follows the end screen of a lost battle keeps its place for the notice, over the place of
// the end screen that opens beneath it.
TEST_F(ProfileNotice, StandsInTheInterstitialsPlaceAfterALostBattle) {
    Play(R"(set IdMap 85
        set coin 50000
        ads cards
        saves fail full
        battle 85
        press 360 900
        until shown AdInterstitial
        release
        wait 0.5
        expect shown EndScreen
        layout the interstitial after a lost battle)");
    EXPECT_TRUE(StandsAt("AdInterstitial/NoticePlace"));
}

// The clip of a doubled daily bonus keeps the notice in its place as it plays, and once the reward has opened its
// popup beneath the card.
TEST_F(ProfileNotice, KeepsTheClipsPlaceAsItsRewardOpensAPopupBeneath) {
    OpenHub("English");
    prefs().SetInt("CheckBonus", 0);
    MenuControl::_instance->OpenDailyBonus();
    Play("wait 1\nsaves fail full\nads cards\ntap DailyBonus/Double/Key\nwait 0.5\nexpect shown AdClip");
    int elsewhere = 0;
    while (!Tappable("AdCollect")) {
        Step();
        elsewhere += !StandsAt("AdClip/NoticePlace");
    }
    Play("wait 0.5\nexpect shown BonusPopup\nlayout the clip once it has paid");
    EXPECT_TRUE(StandsAt("AdClip/NoticePlace"));
    EXPECT_EQ(elsewhere, 0);
}

// A language picked in the settings restarts the game at the splash, where the notice speaks it at once.
TEST_F(ProfileNotice, SpeaksTheLanguageJustPicked) {
    OpenHub("English");
    Play("saves fail full\nwait 0.5");
    EXPECT_EQ(TextOf(kPlate), "Not saved: the disk is full. Free some space.");
    Play(R"(tap SettingsEntry
        wait 0.3
        tap Window/Language
        wait 0.3
        tap Window/Japanese
        tap Confirm
        until scene splpage
        wait 0.1)");
    EXPECT_EQ(TextOf(kPlate), "未保存：ディスクが満杯です。空きを作ってください。");
    Play("until tappable Start\ntap Start\nuntil scene TapToStart\ntap Start\nuntil scene Menu\nwait 0.5");
    EXPECT_EQ(TextOf(kPlate), "未保存：ディスクが満杯です。空きを作ってください。");
}

// A card covers all but the notice, which stands in the card's place for it; and a save that fails under the clip's
// card, as its reward is stored, is told before the card closes.
TEST_F(ProfileNotice, StandsOverTheAdCards) {
    OpenHub("English");
    Play("saves fail full\nads cards\ntap SpinEntry\nwait 0.5\nexpect shown AdInterstitial\nlayout");
    EXPECT_TRUE(DrawnOver("ProfileNotice/Plate", "AdInterstitial"));
    Play(
        "tap AdClose\nsaves work\nwait 1.6\nexpect hidden ProfileNotice/Plate\ntap Turn\nwait 0.5\ntap "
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
