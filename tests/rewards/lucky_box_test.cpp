/*
 * Tests the lucky boxes on two levels. The odds tests draw many boxes straight from LuckyBox::Draw
 * with a fixed seed and compare shares and limits. The LuckyBoxes tests tap through the hub, where
 * the prizes are not known beforehand: TakePrizes reads them off the result panel into the
 * expected holdings, which must then equal the real ones. Prizes are thus checked as shown against
 * paid.
 */
#include "rewards/lucky_box.h"

#include <numeric>

#include "rewards/rewards_test.h"

using engine::Format;

namespace {

// For a chance of 0.5, this many boxes give a standard error of about 0.0011, so the tolerance of
// 0.005 is more than four times that.
constexpr int kBoxes = 200'000;

TEST(LuckyBoxOdds, PrizesComeInTheirNumbersAndShares) {
    const struct {
        LuckyBox::Odds odds;
        std::map<int, double> chanceByPrizes;
    } kinds[] = {{LuckyBox::kNormal, {{1, 0.5}, {2, 0.5}}},
                 {LuckyBox::kEpic, {{6, 3.0 / 9}, {7, 4.0 / 9}, {8, 2.0 / 9}}}};
    engine::RandomStream random(1);
    for (auto [odds, chanceByPrizes] : kinds) {
        odds.fewestCoins = odds.mostCoins = 1;  // so that the tally counts the coin prizes
        std::map<int, int> boxesByPrizes;
        LuckyBox::Tally sum{};
        for (int box = 0; box < kBoxes; ++box) {
            const LuckyBox::Tally tally = LuckyBox::Draw(odds, random);
            ++boxesByPrizes[std::reduce(tally.begin(), tally.end())];
            std::ranges::transform(sum, tally, sum.begin(), std::plus());
        }
        // Comparing the sizes first catches a number of prizes that the table does not list, which
        // the loop below would pass over.
        ASSERT_EQ(boxesByPrizes.size(), chanceByPrizes.size());
        for (const auto& [prizes, chance] : chanceByPrizes)
            EXPECT_NEAR(boxesByPrizes[prizes] / double{kBoxes}, chance, 0.005);
        // Shares are taken of the prizes and not of the boxes. With 0.4 for coins and 0.1 for each
        // kind of item, they add up to 1 with six kinds.
        const double prizes = std::reduce(sum.begin(), sum.end());
        for (std::size_t cell = 0; cell < sum.size(); ++cell)
            EXPECT_NEAR(sum[cell] / prizes, cell == 0 ? 0.4 : 0.1, 0.005);
    }
}

TEST(LuckyBoxOdds, ACoinPrizeReachesBothEndsOfItsRange) {
    engine::RandomStream random(1);
    for (auto [odds, fewest, most] : {std::tuple{LuckyBox::kNormal, 1000, 1999}, {LuckyBox::kEpic, 5000, 19999}}) {
        odds.lowestRoll = odds.highestRoll = 0;  // one prize a box
        // Boxes whose one prize is an item have 0 coins and are left out. At a share of 0.4 some
        // 80,000 sums remain, about five for each of the 15,000 amounts from 5000 to 19999, and
        // the fixed seed makes each run the same.
        std::vector<int> sums;
        for (int box = 0; box < kBoxes; ++box)
            if (const int coins = LuckyBox::Draw(odds, random)[0]) sums.push_back(coins);
        EXPECT_EQ(std::ranges::min(sums), fewest);
        EXPECT_EQ(std::ranges::max(sums), most);
    }
}

class LuckyBoxes : public RewardsTest {
protected:
    // The stocks are written after the hub has loaded and before the tab opens, so nothing that
    // entering the hub does to them remains.
    void OpenTab(int normal, int epic) {
        GiveMissions({0, 1, 2});
        EnterHub();
        prefs().SetInt("NormalBox", normal);
        prefs().SetInt("EpicBox", epic);
        TapWhenSettled("BoxEntry");
    }

    // Closes the result panel, and adds what it showed.
    void TakePrizes(std::map<std::string, int>& holdings) {
        Wait(1);
        // Cell 0 holds the coins and the items follow, so the last cell is kItemKinds itself and
        // Prize3 belongs to Item2. A hidden prize adds nothing.
        for (int cell = 0; cell <= LuckyBox::kItemKinds; ++cell) {
            const std::string prize = Format("Prizes/Prize{}", cell);
            if (Shown(prize)) holdings[cell == 0 ? "coins" : Format("Item{}", cell - 1)] += std::stoi(TextOf(prize));
        }
        DoubleTap("Tray/Ok");
    }
};

TEST_F(LuckyBoxes, ABoxPaysWhatItShowsAndADoubleTapOpensOne) {
    OpenTab(5, 5);
    auto expected = Holdings();
    for (const std::string kind : {"Epic", "Normal", "Normal", "Epic", "Normal"}) {
        DoubleTap(kind + "Card/Open");
        TakePrizes(expected);
        // The decrement also takes the opened box out of the expected holdings, so it has to come
        // before they are compared.
        EXPECT_EQ(TextOf(kind + "Card/Stock/Count"), std::to_string(--expected[kind + "Box"]));
        EXPECT_EQ(Holdings(), expected);
    }
    // Mission 20 stops counting at its goal of 15000, but the gain that reaches it may overshoot.
    // As the draws are random, a lower bound is what can be checked.
    EXPECT_GE(Pref("ScoreOfMission20"), std::min(coins(), 15000));

    Tap("EpicCard/Open");
    // The holdings are read right after the tap, before the result panel is done with. Leaving by
    // Back must neither lose nor repeat the prizes.
    const auto paid = Holdings();
    Play("back\n tap BoxEntry\n expect hidden BoxResult");
    EXPECT_EQ(Holdings(), paid);
}

TEST_F(LuckyBoxes, TheLastBoxStartsTheHourThatBringsAFreeOne) {
    OpenTab(1, 0);
    Play("tap NormalCard/Open\n wait 1\n tap Tray/Ok\n expect text NormalCard/Open free");
    Play("background 1200\n wait 1");

    // One coin less than the price of 5000 must be refused and leave the coins as they are.
    MenuControl::_coin = 4999;
    Play("tap NormalCard/Open\n wait 0.4\n tap ForCoins/Take\n expect shown Hub/OutOfCoins\n back");
    EXPECT_EQ(coins(), 4999);
    MenuControl::_coin = 5000;
    auto expected = Holdings();
    // The price takes the whole 5000; coins won from the box are added by TakePrizes afterwards.
    expected["coins"] = 0;
    Tap("NormalCard/Open");
    DoubleTap("ForCoins/Take");
    TakePrizes(expected);
    EXPECT_EQ(Holdings(), expected);
    EXPECT_EQ(Pref("ScoreOfAchievement5"), 5000);

    // Of 3600 seconds 1200 have passed in the background, and the taps take a few more, so just
    // under 40 minutes are left. A restarted hour would read 00:59.
    EXPECT_EQ(TextOf("FreeIn/Clock").substr(0, 5), "00:39") << "the bought box restarted the hour";
    Play("background 2400\n wait 2\n expect text NormalCard/Open open\n expect text NormalCard/Stock/Count 1");
}

TEST_F(LuckyBoxes, APackOpensItsFirstBoxAtOnce) {
    OpenTab(0, 0);
    // The last number is the size of the pack less the box that is opened at once, so Pack3 leaves
    // 2.
    for (const auto& [kind, offer, left] :
         {std::tuple{"Normal", "Pack", 9}, {"Epic", "Pack1", 0}, {"Epic", "Pack3", 2}, {"Epic", "Pack10", 9}}) {
        SCOPED_TRACE(offer);
        // With no box in stock, Open leads to the offers instead of opening one.
        prefs().SetInt(Format("{}Box", kind), 0);
        auto expected = Holdings();
        Tap(Format("{}Card/Open", kind));
        DoubleTap(Format("{}Offers/Window/Offers/{}/Take", kind, offer));
        TakePrizes(expected);
        expected[Format("{}Box", kind)] = left;
        EXPECT_EQ(Holdings(), expected);
    }
}

TEST_F(LuckyBoxes, TheVideoBoxTakesHalfAnHourEveryTime) {
    OpenTab(0, 0);
    for (int videos = 1; videos <= 2; ++videos) {
        Play("set NormalBox 0\n tap NormalCard/Open\n wait 0.4\n tap ForVideo/Take");
        WatchAd();
        // 1780 seconds and the short waits stay below the 1800 of half an hour, so the next tap on
        // the video offer must not start an ad. The further 20 seconds pass that mark and make the
        // offer available again. The second round shows that the wait does not change.
        Play("wait 1.5\n tap Tray/Ok\n background 1780\n set NormalBox 0\n tap NormalCard/Open\n wait 2");
        Play(Format("tap ForVideo/Take\n wait 0.5\n expect ads rewarded {}", videos));
        Play("wait 20\n expect pref VideoOpenBox 1\n tap NormalOffers/Window/Close");
    }
}

}  // namespace
