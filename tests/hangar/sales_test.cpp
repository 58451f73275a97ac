/*
 * Checks the timed sale offers in the two places where they appear: the menu's pager and the
 * reminder after a defeat. Sales sets stamps and marks, then asks TakeNextOffer or loads the menu;
 * Reminders loses battles and reads off which panel came up. GetPackSale keys hold 1 for a listed
 * pack and 2 for a taken one, TimeRemind keys hold the start of an offer's clock, and IdRemind
 * tells where the rotation goes on.
 */
#include "engine/core/format.h"
#include "hangar/shop/sale_offers.h"
#include "shell/menu_control.h"
#include "support/battle_test.h"
#include "support/returning_player.h"

namespace {

using engine::Format;

constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;

class Sales : public ReturningPlayer {
protected:
    // Pages and pack keys count from 1, offers and their stamps from 0: page 3 uses GetPackSale3v1
    // and TimeRemind2.
    void List(int page, int secondsAgo) {
        SetStampAgo(Format("TimeRemind{}", page - 1).c_str(), secondsAgo);
        prefs().SetInt(Format("GetPackSale{}v1", page), 1);
    }

    int Dots() { return static_cast<int>(std::ranges::count_if(Find("Dots").children(), &engine::Object::active)); }

    static int NextOffer() { return TakeNextOffer().value_or(SaleOffer{-1}).index; }
};

TEST_F(Sales, OffersRotateSkipWhatIsOwnedAndWrapRoundOnce) {
    prefs().SetInt("UnlockPlayer2", 1);
    // Offer 1 is missing because its pack holds ship 2, which is owned. After offer 7 the rotation
    // starts again at 0.
    for (const int offer : {0, 2, 3, 4, 5, 6, 7, 0}) EXPECT_EQ(NextOffer(), offer);
    EXPECT_EQ(prefs().GetInt("GetPackSale1v1"), 1);
    EXPECT_FALSE(prefs().HasKey("GetPackSale2v1"));

    // The coin group has run out and guns 4 to 8 are owned, so only offer 0 is left. It has to be
    // found from behind, from below the range and from above it.
    SetStampAgo("TimeRemind7", 3 * kDay);
    for (int gun = 4; gun <= 8; ++gun) prefs().SetInt(Format("UnlockMinigun{}", gun), 1);
    for (const int start : {3, -5, 99}) {
        prefs().SetInt("IdRemind", start);
        EXPECT_EQ(NextOffer(), 0);
    }

    prefs().SetInt("UnlockPlayer3", 1);
    const auto before = prefs().values();
    EXPECT_EQ(NextOffer(), -1);
    // A search that finds nothing must leave the stored values alone, the rotation's position
    // included.
    EXPECT_EQ(prefs().values(), before);
}

TEST_F(Sales, AnOfferKeepsItsClockUntilItHasRunOut) {
    const struct {
        // Offer 1 runs for three days and offer 4 for one. At exactly the full length the clock
        // starts again from 0, as it does for a stamp that lies in the future.
        int offer, age, elapsed;
    } cases[] = {
        {1, 3 * kDay - 1, 3 * kDay - 1}, {1, 3 * kDay, 0}, {4, kDay - 1, kDay - 1}, {4, kDay, 0}, {4, -kDay, 0}};
    for (const auto& [offer, age, elapsed] : cases) {
        List(offer + 1, age);
        prefs().SetInt("IdRemind", offer);
        EXPECT_EQ(TakeNextOffer()->elapsed(), elapsed) << offer << " at " << age;
    }
    // A stamp that is no date starts a new clock as well.
    Play("set IdRemind 2\n set TimeRemind2 0");
    EXPECT_EQ(TakeNextOffer()->elapsed(), 0);
}

TEST_F(Sales, PanelLeavesOutDeadPagesAndDropsOneThatRunsOut) {
    List(1, 10 * kHour);
    List(2, 0);
    // Taken already, so its fresh clock does not bring the page back.
    prefs().SetInt("GetPackSale2v1", 2);
    List(3, kDay);
    prefs().SetInt("GetPackSale4v1", 1);  // has no stamp
    List(7, kDay - 3);
    Load("Menu");
    // 10 of the 72 hours are gone, and about two seconds pass on loading.
    EXPECT_EQ(TextOf("Page1/Sheet/Timer"), "61:59:58");
    // The starter page, page 1 and page 7. Page 2 is taken, page 3 has run out and page 4 has no
    // stamp.
    EXPECT_EQ(Dots(), 3);
    EXPECT_FALSE(prefs().HasKey("GetPackSale3v1"));

    // Page 7 has three seconds left at loading. It still stands at 00:00:00 and goes within the
    // next second, and the pager falls back to page 1.
    Play(R"(wait 0.3
            expect hidden Pager/Prev
            tap Pager/Next
            tap Pager/Next
            wait 2.2
            expect hidden Pager/Next
            expect tappable Page7/Sheet/Get
            expect text Page7/Sheet/Timer 00:00:00
            wait 1
            expect hidden Page7
            expect tappable Page1/Sheet/Get)");
    EXPECT_EQ(Dots(), 2);
    EXPECT_FALSE(prefs().HasKey("GetPackSale7v1"));
}

TEST_F(Sales, ASwipeTurnsThePageAndOnlyATapTakesThePack) {
    List(2, 0);
    // The first gesture moves 135 pixels and turns from the starter page to page 2 without taking
    // anything. The second moves only 45, which still counts as a tap on Get.
    Play(R"(load Menu
            wait 0.3
            press 430 1000
            move 295 1000
            release
            wait 0.5
            expect pref GetPackSale0v1 0
            expect tappable Page2/Sheet/Get
            press 380 600
            move 335 600
            release
            wait 0.5
            expect pref UnlockPlayer2 1
            expect tappable Main/Fight)");
}

class Reminders : public BattleTest {
protected:
    // Starts the coin group's clock now, so it is running unless a test puts an older stamp in its
    // place.
    Reminders() { prefs().SetString("TimeRemind7", platform().clock.Stamp()); }

    // Returns what has come up over the end screen.
    std::string Lose(int map) {
        Begin(map);
        KillShip();
        // The interstitial comes before the end screen and has to be closed first.
        Play("until shown AdInterstitial\n tap AdClose\n until shown EndScreen");
        if (Shown("UpgradeAdvice")) return "advice";
        if (!Shown("Reminders/Offer")) return "";
        for (const auto& page : Find("Offer/Pager/Pages").children())
            if (page->active()) return page->name().str();
        // The offer panel is open but none of its pages is active; no expectation matches this.
        return "empty";
    }

    // Sets the counters as if map 1 had been lost twice in a row, so that this defeat brings an
    // offer and not the advice.
    std::string LoseAThirdTime() {
        GameManager::_idLose = 1;
        GameManager::_countLose = 2;
        return Lose(1);
    }
};

TEST_F(Reminders, FollowTheDefeatsInARowOnOneMap) {
    // On map 1 the second defeat brings advice, the third and fifth the next offers, and the
    // others nothing. Map 2 starts the count again.
    for (const auto& [map, reminder] :
         {std::pair{1, ""}, {1, "advice"}, {1, "Page1"}, {1, ""}, {1, "Page2"}, {1, ""}, {2, ""}, {2, "advice"}})
        EXPECT_EQ(Lose(map), reminder);
    Play("back\n expect hidden UpgradeAdvice");

    // A win clears the count, so the next defeat is a first one again.
    Win(2);
    EXPECT_EQ(Lose(2), "");
    EXPECT_EQ(Lose(2), "advice");
    Play("wait 0.3\n tap ToHangar\n until shown Hub/Upgrade");
}

TEST_F(Reminders, CountdownHoldsAcrossTheBackgroundAndTakingThePackCloses) {
    ASSERT_EQ(LoseAThirdTime(), "Page1");
    // Two hours in the background come off the timer in full, along with the second that passes in
    // play.
    Play(R"(expect text Page1/Sheet/Timer 71:59:58
            background 7200
            wait 0.3
            expect text Page1/Sheet/Timer 69:59:57
            tap Page1/Sheet/Get
            expect pref UnlockPlayer3 1
            expect hidden Reminders/Offer)");
}

TEST_F(Reminders, CoinGroupCountsToTheEndOfItsThreeDays) {
    prefs().SetString("TimeRemind7", platform::FormatStamp(platform().clock.Now() - 2 * kDay));
    prefs().SetInt("IdRemind", 7);
    ASSERT_EQ(LoseAThirdTime(), "Page8");
    EXPECT_TRUE(TextOf("Coins4/Timer").starts_with("23:59:"));

    // One of the three days was left, so the offer ends while the game is in the background, and
    // the panel has to close on return.
    Background(kDay);
    Wait(0.6);
    EXPECT_FALSE(Shown("Reminders/Offer"));
    EXPECT_FALSE(prefs().HasKey("TimeRemind7"));
}

TEST_F(Reminders, StayClosedWithNothingToOffer) {
    prefs().SetString("TimeRemind7", platform::FormatStamp(platform().clock.Now() - 3 * kDay));
    // With the content of each offer before the coin group owned, and the coin group run out
    // above, nothing is left to show.
    for (int offer = 0; offer < SaleOffer::kCoinGroup; ++offer) SaleOffer{offer}.content()->Unlock();
    EXPECT_EQ(LoseAThirdTime(), "");
}

}  // namespace
