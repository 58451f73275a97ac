/*
 * Plays battles to their end and checks what follows: coins, stars and records, the videos and
 * interstitials, the reward boxes, and the window that leads into the next battle. Most tests win
 * or lose a real battle, then tap through the end screen by node name and compare the saved values
 * with the texts shown. Saved values carry over from one battle to the next within a test, so
 * loops reset those that would blur the result.
 */
#include "battle/reward_box.h"
#include "engine/core/format.h"
#include "shell/audio_control.h"
#include "shell/profile.h"
#include "support/battle_test.h"

using namespace engine;

namespace {

class EndScreen : public BattleTest {
protected:
    // On a map that pays 300.
    void BeginWith(int enemies) {
        // The battle must exist before its payout and box list can be changed. Starting from 0
        // coins makes the later balance equal to what the battle paid.
        Begin(2, {WaveOf(Sitters(enemies))});
        battle()._listCoinWinGame[2] = 300;
        battle()._idBox.clear();
        Profile::_coin = 0;
    }
    // Packs the map's three stars into one number, a digit each: 111 is all of them, 100 only the
    // first, 1 only the third. Map 2 owns keys 6 to 8, three for each map.
    int StarsHeld() { return prefs().GetInt("Star6") * 100 + prefs().GetInt("Star7") * 10 + prefs().GetInt("Star8"); }
};

TEST_F(EndScreen, PaysAndAwardsByTheOutcome) {
    struct Case {
        int kills, escapes;  // of 10
        float damage;        // as a share of the ship's health
        bool doubler;
        int stars, coins;
    };
    // The first star is for winning, the second for health and the third for kills. Rows three and
    // four straddle the limits: 9 kills and a quarter of the health lost keep all three, while 8
    // kills and 0.31 lost leave one. The last row loses the battle but still earns the kill star.
    // With all stars the bonuses are 150, so the doubler gives 2 * 300 + 150 = 750.
    for (const Case& each : {Case{10, 0, 0, false, 111, 450},
                             {10, 0, 0, true, 111, 750},  // the stars' bonuses are not doubled
                             {9, 1, 0.25f, false, 111, 450},
                             {8, 2, 0.31f, false, 100, 300},
                             {5, 0, 1, true, 0, 325},
                             {9, 0, 1, false, 1, 475}}) {
        SCOPED_TRACE(each.coins);
        // Without this, a star won in an earlier row would still be held in a later one.
        for (const char* key : {"Star6", "Star7", "Star8"}) prefs().DeleteKey(key);
        BeginWith(10);
        // Written in every row, false included, so that a doubler does not carry over.
        audioControl::Instance->_checkItem[audioControl::kCoinDoubler] = each.doubler;
        AwaitListed(10);
        // The hit comes before the kills, so in the rows with full damage the enemies fall after
        // the ship has.
        ship().Hit(PlayerControl::_hpMax * each.damage);
        Kill(each.kills);
        for (int escape = 0; escape < each.escapes; ++escape) battle().ListEnemy.at(0)->des(true);
        AwaitEndScreen();
        EXPECT_EQ(StarsHeld(), each.stars);
        EXPECT_EQ(Profile::_coin, each.coins);
        EXPECT_EQ(TextOf("CoinRow/Value"), std::to_string(each.coins));
        EXPECT_EQ(Shown("Next"), each.damage < 1);
    }
}

TEST_F(EndScreen, KeepsTheBestScore) {
    for (const int best : {50, 51, 52}) {
        prefs().SetInt("BestScore0", best);
        Win(0);  // scores 51
        EXPECT_EQ(prefs().GetInt("BestScore0"), std::max(best, 51));
        // Equalling the old best counts as a new record as well: 51 against 51 shows the notice.
        EXPECT_EQ(Shown("NewRecord"), best <= 51);
    }
}

TEST_F(EndScreen, TheFifteenthStarOpensTheRightSlotOnlyWhileItIsLocked) {
    int map = 0;
    // -1 stands for a locked slot, which opens with gun 0; a slot that already holds gun 3 keeps
    // it. A win adds three stars, so the count goes from 13 to 16 and passes 15 on the way. Each
    // pass needs a fresh map, since stars already held add nothing.
    for (const auto& [before, after] : {std::pair{-1, 0}, {3, 3}}) {
        prefs().SetInt("CountStar", 13);
        Begin(map++);
        prefs().SetInt("IdMinigunRight", before);
        Kill();
        AwaitEndScreen();
        EXPECT_EQ(prefs().GetInt("IdMinigunRight"), after);
    }
    Win(0);
    EXPECT_EQ(prefs().GetInt("CountStar"), 16);  // a star counts once
}

TEST_F(EndScreen, TheVideoMultipliesTheCoinsOnce) {
    BeginWith(1);
    Kill();
    AwaitEndScreen();
    Play("tap Multiply\nwait 3\ntap AdClose\nwait 5");  // closed early
    EXPECT_EQ(Profile::_coin, 450);

    // stoi reads the digits at the start of the label, so the label has to begin with the
    // multiplier.
    const int multiplier = std::stoi(TextOf("Multiply/Label"));
    // The tap after the reward must not start another video or multiply again. The two rewarded
    // ads expected below are the one closed early and the one watched to the end.
    Play("tap Multiply\nuntil tappable AdCollect\ntap AdCollect\nwait 5\ntap Multiply\nwait 3");
    EXPECT_EQ(Profile::_coin, 450 * multiplier);
    Play("expect ads rewarded 2");
}

TEST_F(EndScreen, ShowsAnInterstitialExceptOnTheFirstMapOrWithAdsRemoved) {
    Win(0);
    Play("expect ads interstitial 0");
    Win(1);
    // The count of interstitials runs on through the test, so the last win has to leave it at 1.
    Play("expect ads interstitial 1\nset RemoveAds 1");
    Win(1);
    Play("expect ads interstitial 1");
}

TEST(BoxOdds, ChangeAtTheirThresholds) {
    struct Case {
        BoxPrize prize;
        int item, least, most;
    };
    const int coins = BoxPrize::kCoins;
    // Neighbouring rows sit on either side of a limit: 1.49 pays at most 99 coins and 1.5 at least
    // 100, and with a first value of 0 the golden box pays more once the second goes from 9 to 10.
    // Prizes other than coins have an empty range, 0 to 0.
    for (const Case& each : {Case{BoxPrize::Silver(1.49f), coins, 1, 99},
                             {BoxPrize::Silver(1.5f), coins, 100, 200},
                             {BoxPrize::Silver(10), coins, 400, 500},
                             {BoxPrize::Golden(0, 9), coins, 300, 600},
                             {BoxPrize::Golden(7.95f, 11), coins, 5000, 10000},
                             {BoxPrize::Golden(8.5f, 1), 2, 0, 0},
                             {BoxPrize::Golden(0, 10), coins, 1500, 5000},
                             {BoxPrize::Golden(7, 20), 1, 0, 0}})
        EXPECT_EQ(std::tie(each.prize.item, each.prize.leastCoins, each.prize.mostCoins),
                  std::tie(each.item, each.least, each.most));
}

class Boxes : public BattleTest {};

TEST_F(Boxes, ASilverOnePaysOnce) {
    Win(0, 2);
    // Read after the win, so that the battle's own coins stay out of the difference.
    const int before = Profile::_coin;
    Play("tap Socket0/Box\nwait 0.5\ntap Socket0/Box");
    EXPECT_EQ(Profile::_coin - before, std::stoi(TextOf("Socket0/Box/Coins")));
    Play("tap Results/Home\nexpect text UnopenedBoxes/Window/Message 1 box is still unopened. Leave it behind?");
}

// Every way out of the end screen asks first, the lost battle's advice to upgrade too; staying keeps the boxes, and
// leaving anyway goes where the button led.
TEST_F(Boxes, EveryWayOutWarnsOfThoseUnopened) {
    prefs().SetInt("Stamina", 5);
    prefs().SetInt("RemoveAds", 1);  // the upgrade screen would open with an interstitial, which stops the next battle
    struct Case {
        const char* button;
        const char* reached;  // once left anyway
        const char* before = "";
    };
    // Each row gives a button, the script that proves where it led, and for the advice window a
    // script that opens it first.
    for (const Case& each : {Case{"Results/Home", "expect scene Menu\nexpect hidden Shop\nexpect hidden Upgrade"},
                             {"Replay", "expect text NextBattle/Window/Title Level 1-1"},
                             {"Next", "expect text NextBattle/Window/Title Level 1-2"},
                             {"Results/Shop", "expect scene Menu\nexpect shown Shop/CoinPage"},
                             {"Results/Upgrade", "expect scene Menu\nexpect shown Upgrade"},
                             {"ToHangar", "expect scene Menu\nexpect shown Upgrade", "show UpgradeAdvice\n"}}) {
        SCOPED_TRACE(each.button);
        Win(0, 2);
        const std::string tap = Format("{}tap {}\nwait 0.3\n", each.before, each.button);
        // The first round stays and finds the button still tappable; the second taps it again and
        // leaves, so staying must not have used it up.
        Play(tap + "expect text UnopenedBoxes/Window/Message 2 boxes are still unopened. Leave them behind?\n" +
             Format("tap Stay\nwait 0.3\nexpect hidden UnopenedBoxes\nexpect tappable {}", each.button));
        Play(tap + "tap Leave\nwait 0.5\n" + each.reached);
    }
}

TEST_F(Boxes, OneVideoOpensAllTheGoldenOnes) {
    Win(0, 1, 2);
    // One silver box and two golden ones. OpenAll opens the silver one at once and offers a video
    // for the rest, and declining leaves both golden ones shut. Tapping a single golden box brings
    // the same offer, and that one video opens both. With nothing left unopened, OpenAll makes no
    // offer and Home leaves without asking.
    Play(R"(tap OpenAll
            expect shown Socket0/Box/Opening
            wait 0.3
            tap Decline
            expect pref CountGoldenBox 0
            tap Socket1/Box
            wait 0.3
            tap GoldenOffer/Window/Watch
            until tappable AdCollect
            tap AdCollect
            wait 1
            expect pref CountGoldenBox 2
            tap OpenAll
            expect hidden GoldenOffer
            tap Results/Home
            until scene Menu)");
}

class NextBattle : public BattleTest {
protected:
    void SetUp() override { prefs().SetInt("Stamina", 5); }
    // The wait gives the window that the tap opens or closes time to settle before the next tap.
    void Click(std::string_view node) {
        Tap(node);
        Wait(0.3);
    }
    std::string Title() { return TextOf("NextBattle/Window/Title"); }
};

TEST_F(NextBattle, LeadsIntoTheNextWorldWithThePickedBoosts) {
    for (const char* item : {"Item0", "Item1", "Item2", "Item4"}) prefs().SetInt(item, 2);
    Win(19);
    // Closing the window drops the pick, so Item1 must still be at 2 after the fight begins.
    for (const char* node : {"Replay", "Item1", "NextBattle/Window/Close"}) Click(node);  // a pick that is dropped
    for (const char* node : {"Next", "Item0", "Item2", "Item4"}) Click(node);
    EXPECT_EQ(Title(), "Level 3-1");
    Click("Fight");

    EXPECT_TRUE(InScene("World3"));
    EXPECT_EQ(GameManager::_idMap, 20);
    EXPECT_EQ(Profile::_stamina, 4);
    // Only Item0 and Item2 are spent and flagged. Item4 is tapped too, but keeps its count of 2
    // and sets no flag.
    EXPECT_EQ(audioControl::Instance->_checkItem, (std::array{true, false, true, false}));
    Play("expect pref Item0 1\nexpect pref Item1 2\nexpect pref Item2 1\nexpect pref Item4 2");
}

TEST_F(NextBattle, ABonusMapLeadsOnToANormalOneButIsStillTheOneReplayed) {
    Win(1003);
    Click("Next");
    // Map 19 is shown as 2-10: ten levels to a world, both counted from 1. Backing out of this
    // window must not change the map that Replay starts.
    EXPECT_EQ(Title(), "Level 2-10");
    Back();
    for (const char* node : {"Replay", "Fight"}) Click(node);
    EXPECT_EQ(GameManager::_idMap, 1003);

    Win(1003);
    for (const char* node : {"Next", "Fight"}) Click(node);
    EXPECT_EQ(GameManager::_idMap, 19);
}

TEST_F(NextBattle, TheLastMapLeadsHome) {
    Begin(GameManager::kLastMap);
    battle().CheckWave();
    AwaitEndScreen();
    // Picks are set by hand to show that going home clears them, as no battle follows to use them
    // up.
    audioControl::Instance->_checkItem.fill(true);
    Click("Next");
    EXPECT_TRUE(InScene("Menu"));
    EXPECT_FALSE(audioControl::Instance->_checkItem[0]);
}

TEST_F(NextBattle, SellsItemsOverAPausedBattle) {
    Begin(0);
    Profile::_coin = 0;
    for (const char* node : {"Pause", "Restart", "Item4"}) Click(node);
    // The total for one item, read before More raises the quantity to two.
    const int price = std::stoi(TextOf("Total"));
    for (const char* node : {"More", "BuyPopup/Window/Buy"}) Click(node);
    EXPECT_EQ(TextOf("Total"), std::to_string(2 * price));
    EXPECT_TRUE(Shown("OutOfCoins"));

    Back();
    // Enough for both with 7 to spare, so the remainder shows that exactly twice the price was
    // taken.
    Profile::_coin = 2 * price + 7;
    Click("BuyPopup/Window/Buy");
    EXPECT_EQ(Profile::_coin, 7);
    EXPECT_EQ(TextOf("ItemButtons/Shield/Count"), "2");
}

}  // namespace
