/*
 * Plays scripts of taps against three side features of the hub: the paid right gun slot, the
 * leaderboard and the store rating. Each script loads the menu, drives one popup and checks what
 * it leaves behind in prefs, panels or the opened link. The fixtures add nothing to
 * ReturningPlayer and only name the suites.
 */
#include "support/returning_player.h"

namespace {

class RightSlot : public ReturningPlayer {};
class Leaderboard : public ReturningPlayer {};
class StoreRating : public ReturningPlayer {};

// A pref of -1 means locked and 0 open but empty. The first video is closed early and must leave
// -1; the wait of 5 lets the next one load. The second menu load shows that the open slot was
// stored.
TEST_F(RightSlot, OpensOnlyForAVideoThatIsWatchedAndStaysOpen) {
    Play(R"(load Menu
            tap RightGun/Lock
            wait 0.3
            expect hidden OutOfCoins/Window/ToShop
            tap OutOfCoins/Window/Watch
            wait 0.3
            tap AdClose
            expect pref IdMinigunRight -1
            wait 5
            tap OutOfCoins/Window/Watch
            until tappable AdCollect
            tap AdCollect
            wait 0.3
            expect hidden OutOfCoins
            expect text BannerText The right wing-gun slot is open.
            load Menu
            expect pref IdMinigunRight 0
            expect hidden RightGun/Lock)");
}

// The slot offer borrows the OutOfCoins panel, so closing it must bring back the shop button,
// title and message for the next real shortage of coins.
TEST_F(RightSlot, DecliningGivesThePanelItsFirstFormBack) {
    Play(R"(load Menu
            tap RightGun/Lock
            back
            show OutOfCoins
            wait 0.1
            expect hidden SlotOffer
            expect shown OutOfCoins/Window/ToShop
            expect text OutOfCoins/Window/Title NEED COINS?
            expect text OutOfCoins/Window/Message Not enough coins. Get more in the shop?)");
}

TEST_F(Leaderboard, SwitchesTabsAndClosesOnBack) {
    Play(R"(load Menu
            tap LeaderboardEntry
            wait 0.3
            tap MonthTab
            expect shown Month
            expect hidden Week)");
    EXPECT_EQ(Find("WeekTab/Plate").localAngles().y, 180);
    // One back press closes the leaderboard and must not also reach the hub, where it would raise
    // the quit prompt.
    Play(R"(tap WeekTab
            expect shown Week
            expect hidden Month
            back
            expect hidden Leaderboard
            expect hidden QuitPrompt)");
}

// Stars are numbered from 0, so Star2 is the third and asks for feedback, while Star3 is the
// fourth and opens the store.
TEST_F(StoreRating, LeadsToTheStoreFromFourStarsAndOpensAfreshEachTime) {
    Play(R"(load Menu
            tap SocialEntry
            wait 0.3
            tap Social/Window/Rate
            wait 0.3
            tap Question/Window/Star2
            expect shown Feedback
            expect link none
            back
            expect gone StoreRating
            tap Social/Window/Rate
            wait 0.3
            expect hidden Question/Window/Star0/Lit
            tap Question/Window/Star3
            expect gone StoreRating
            expect link https://store.voidlark.example/store/apps/details?id=example.voidlark)");
}

}  // namespace
