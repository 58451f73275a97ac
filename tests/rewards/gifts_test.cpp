// The daily bonus, the online rewards and the free-coin panel.

#include "rewards/rewards_test.h"

using engine::Format;

namespace {

class DailyBonus : public RewardsTest {
protected:
    // The prefs are written before the hub loads, so it starts from them. CheckBonus 0 makes the
    // bonus claimable again, which lets one test open several cells in a row.
    void OpenAt(int cell) {
        GiveMissions({0, 1, 2});
        prefs().SetInt("IdBonus", cell);
        prefs().SetInt("CheckBonus", 0);
        EnterHub();
        TapWhenSettled("BonusEntry");
    }

    // The empty string tells a hidden line apart from one that shows 0.
    std::string Presented(const char* line) { return Shown(line) ? TextOf(Format("{}/Amount", line)) : ""; }
};

TEST_F(DailyBonus, ThePopupShowsWhatHasBeenPaid) {
    // The rows share one profile, so their order counts: the second visit to cell 13 finds the
    // minigun owned and gets an EpicBox and 20000 coins instead. Double rows give the sum after
    // doubling: cell 0 pays 1000 by Claim, as the rows for 28 and -5 show, and 2000 here.
    const struct {
        int cell;
        const char *button, *key;
        int count, coins;
    } cases[] = {
        {0, "Double/Key", "Item0", 0, 2000},   {2, "Double/Key", "Item3", 2, 0},
        {13, "Claim", "UnlockMinigun6", 1, 0}, {13, "Claim", "EpicBox", 1, 20000},
        {20, "Claim", "UnlockPlayer2", 1, 0},  {20, "Claim", "EpicBox", 2, 20000},
        {28, "Claim", "Item0", 0, 1000},  // a stored cell outside the calendar is its first
        {-5, "Claim", "Item0", 0, 1000},
    };
    for (const auto& gift : cases) {
        SCOPED_TRACE(gift.cell);
        OpenAt(gift.cell);
        auto expected = Holdings();
        // The second tap must add nothing, since the gift goes into the expected holdings once.
        DoubleTap(Format("DailyBonus/{}", gift.button));
        if (std::string_view(gift.button) == "Double/Key") WatchAd();
        Back();
        // operator[] adds a key that is not there, and even an entry of 0 would make the maps
        // differ. A key in the table must therefore be one that Holdings reports.
        expected[gift.key] += gift.count;
        expected["coins"] += gift.coins;
        EXPECT_EQ(Holdings(), expected);
        EXPECT_EQ(Presented("ItemLine"), gift.count > 0 ? std::to_string(gift.count) : "");
        EXPECT_EQ(Presented("CoinLine"), gift.coins > 0 ? std::to_string(gift.coins) : "");
        // Obstacle answers an empty string for something that can be tapped, so the popup has to
        // cover the coins.
        EXPECT_NE(Obstacle(Find("TopBar/Coins")), "");

        DoubleTap("Collect");
        // Once the next video has had time to load, a tap on Double fails because the gift is
        // taken and not for want of an ad.
        Wait(kVideoReload);
        Play("tap DailyBonus/Claim\n tap DailyBonus/Double/Key\n wait 0.5\n expect hidden BonusPopup");
        EXPECT_EQ(Holdings(), expected) << "the close pays nothing more";
    }
    // Two of the eight rows use Double, hence two videos and two ads. The coins of the bonus do
    // not count towards mission 20.
    Play("expect pref CountReset 2\n expect ads rewarded 2\n expect pref ScoreOfMission20 0");
}

TEST_F(DailyBonus, UnlocksSpentVideosAndSkippedVideosDoubleNothing) {
    // Cells 13 and 20 hold unlocks and refuse with no video used. Cell 0 can be doubled, as the
    // test above shows, but here three videos are already spent.
    for (const auto& [cell, videosUsed] : {std::pair{13, 0}, {20, 0}, {0, 3}}) {
        prefs().SetInt("CountReset", videosUsed);
        OpenAt(cell);
        Play("tap DailyBonus/Double/Key\n wait 0.5\n expect ads rewarded 0");
    }
    // Cell 0 is still open from the last round, and CountReset 2 leaves one video. Closing the ad
    // early counts as an ad shown, yet it uses up neither the video nor the day's bonus.
    Play("set CountReset 2\n tap DailyBonus/Double/Key\n wait 0.5\n tap AdClose\n expect ads rewarded 1");
    Play("expect pref CheckBonus 0\n expect pref CountReset 2");
}

TEST_F(DailyBonus, TheCalendarMarksTodayGivesHintsAndStartsOver) {
    OpenAt(26);
    EXPECT_EQ(Find("Calendar/Marker").position(), Find("Cell26").position());
    Play(R"(expect shown Cell25/Cover
            expect hidden Cell26/Cover
            tap Cell25
            expect hidden NoticeText
            tap Cell26
            expect text NoticeText Click CLAIM to receive this gift!
            tap Cell27
            expect text NoticeText Comeback tomorrow to claim!
            tap DailyBonus/Claim
            expect shown Cell26/Cover
            expect hidden Calendar/Marker)");
    // Cell 27 is the last of the calendar. Claiming it sets IdBonus back to 0 and lifts the
    // covers, its own included.
    OpenAt(27);
    Play("tap DailyBonus/Claim\n expect hidden Cell0/Cover\n expect hidden Cell27/Cover\n expect pref IdBonus 0");
}

class OnlineRewards : public RewardsTest {};

TEST_F(OnlineRewards, ASlotComesDueWhileThePanelIsOpenAndPaysOnceForGood) {
    GiveMissions({0, 1, 2});
    // The slot comes due at 20 minutes, which is 1200 seconds, so the panel opens about four
    // seconds early. Taps before that must start no ad and pay nothing.
    Play("set Time 1196.0\n set CheckOnline1 1");
    EnterHub();
    TapWhenSettled("OnlineEntry");
    TapWhenSettled("Slot1/Claim");
    Play("tap Slot1/Double/Key\n expect ads rewarded 0\n until text Display/Clock 00:20:01");
    Play("tap Slot1/Double/Key\n wait 0.5\n tap AdClose");
    Wait(kVideoReload);
    EXPECT_EQ(coins(), 0);

    DoubleTap("Slot1/Double/Key");
    WatchAd();
    // Slot1 is done, but the badge stays because Slot0 is still waiting; claiming that one for
    // 1000 coins hides it.
    Play("wait 0.5\n expect shown Slot1/Done\n expect shown OnlineEntry/Badge");
    EXPECT_EQ(coins(), 4000);
    DoubleTap("Slot0/Claim");
    Play("expect hidden OnlineEntry/Badge\n expect pref ScoreOfMission20 0");
    EXPECT_EQ(coins(), 5000);

    platform().clock.Advance(kDay);
    EnterHub();
    // The time is set after EnterHub because the first visit of a new day resets it. Slot0 was
    // claimed the day before and must not pay again, even when three more seconds have run from
    // 599.
    MenuControl::_time = 599;
    Play("wait 3\n tap OnlineEntry\n wait 0.4\n tap Slot0/Claim");
    EXPECT_EQ(coins(), 5000);
}

class FreeCoins : public RewardsTest {
protected:
    // The counter is set before the hub loads, because the hub decides on the panel as it starts.
    void ReturnFromBattle(int times) {
        MenuControl::_countCreateRate = times;
        EnterHub();
        Wait(0.4);
    }
};

TEST_F(FreeCoins, OnlyFiveStarsPayAndOnlyOnce) {
    // Of the counts 1, 2 and 3, it is 2 that brings up the panel.
    for (const int battles : {1, 3}) {
        ReturnFromBattle(battles);
        EXPECT_FALSE(Shown("FiveStars"));
    }
    ReturnFromBattle(2);
    Play("back\n expect hidden FiveStars\n expect shown Hub/FreeCoins");
    ReturnFromBattle(2);
    // Stars count from 0, so Star4 is the fifth. Going to the background straight after the tap
    // neither pays nor closes the panel, and a lower star can still be chosen.
    Play("tap Stars/Star4\n background 5\n wait 1\n expect shown FiveStars");
    Play("tap Stars/Star3\n wait 0.6\n expect hidden Hub/FreeCoins\n expect pref CheckRate 0");
    EXPECT_EQ(coins(), 0);

    ReturnFromBattle(2);
    DoubleTap("Stars/Star4");
    Play("wait 1\n expect link https://store.voidlark.example/store/apps/details?id=example.voidlark");
    Play("expect tappable AchievementsEntry");
    EXPECT_EQ(coins(), 5000);
    ReturnFromBattle(2);
    EXPECT_FALSE(Shown("FiveStars"));
}

TEST_F(FreeCoins, TheStarsWaitBeneathTheDaysOtherPopups) {
    MenuControl::_countCreateRate = 2;
    // A tap on something covered fails the script, so this order of taps proves the order of the
    // popups: the sale on top, then the seven days, the stars, the free coins and the daily bonus.
    Play(R"(set GetPackSale0v1 1
            load Menu
            wait 0.5
            tap Sale/Pager/Close
            tap ClaimPulse/Claim
            wait 0.4
            tap RewardPopup/Window/Claim
            tap SevenDays/Window/Close
            tap FiveStars/Window/Close
            tap FreeCoins/Window/Close
            expect tappable DailyBonus/Claim)");
}

TEST_F(FreeCoins, EachScreenPaysAndClosesItsOwnPanel) {
    EnterHub();
    for (const char* scene : {"Menu", "SelectMap"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        // The second screen starts with the coins of the first, so the payment is measured from
        // here. Neither the double tap nor the second return from the background may raise it
        // above 5000.
        const int before = coins();
        TapWhenSettled("FreeCoinsEntry");
        DoubleTap("Quillrun/Visit");
        Play("expect link https://store.voidlark.example/store/apps/details?id=example.quillrun");
        Play("background 5\n background 5\n wait 1\n expect hidden Quillrun");
        EXPECT_EQ(TextOf("Coins/Value"), std::to_string(before + 5000));
        Play("tap FreeCoins/Window/Close\n expect hidden FreeCoins\n expect tappable FreeCoinsEntry");
    }
}

TEST_F(FreeCoins, TheHubsVideoClimbsItsLadderAndFeedsNoMission) {
    EnterHub();
    TapWhenSettled("FreeCoinsEntry");
    // The coins run 200, 500, 900, 1400, 2100, 3100, 4100. The repeated 1000 shows that the ladder
    // stays on its top step.
    for (int total = 0; const int payment : {200, 300, 400, 500, 700, 1000, 1000}) {
        EXPECT_EQ(TextOf("VideoPayment"), Format("x{}", payment));
        TapWhenSettled("Video/Watch");
        WatchAd();
        Wait(kVideoReload);
        EXPECT_EQ(coins(), total += payment);
    }
    Play("expect pref ScoreOfMission21 0\n tap FanPage/Visit\n back\n expect tappable AchievementsEntry");
}

}  // namespace
