/*
 * Drives the hangar by taps and compares what it shows with the stored preferences, the wallet and
 * the figures used in battle. Open loads the menu afresh and enters one of four views, Focus walks
 * along its cards, and Bar and Buttons turn the level bar and the action buttons into strings that
 * can be compared whole. Most tests write preferences before Open, because the view is built from
 * them. The stored item numbers are also the card numbers: ships start at 0, while guns and
 * sidekicks start at 1 and use 0 for an empty slot.
 */
#include <gmock/gmock.h>

#include <climits>

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/render/image.h"
#include "hangar/equipment.h"
#include "playtest/battle.h"
#include "shell/menu_control.h"
#include "support/returning_player.h"

namespace {

using engine::Format;

constexpr const char* kShips = "HangarEntry";
constexpr const char* kLeftGuns = "Main/LeftGun";
constexpr const char* kRightGuns = "Main/RightGun";
constexpr const char* kSidekicks = "Main/Sidekick";

// Past the interstitial that the hangar shows on opening, when one has loaded since the last.
void Enter(playtest::Session& game, const char* entry) {
    game.Tap(entry);
    if (game.Shown("AdInterstitial")) game.CloseAd();
    game.Wait(0.3);
}

// Counts the whole tree below the object, inactive children included, so pooled objects that are
// waiting for reuse are counted too.
int CountBelow(const engine::Object& object) {
    int count = 0;
    for (const auto& child : object.children()) count += 1 + CountBelow(*child);
    return count;
}

class Hangar : public ReturningPlayer {
protected:
    // Enough stars for the right wing-gun slot to be open.
    Hangar() { prefs().SetInt("CountStar", 15); }

    void Open(const char* entry) {
        Load("Menu");
        // One frame for the menu to come up before its entry is tapped.
        Step();
        Enter(*this, entry);
    }

    // Walks along the strip, which shows the focused card's neighbours.
    void Focus(int from, int to) {
        // Both ends are included. Each card is tapped in turn because a distant one is not on the
        // screen yet.
        for (int card = from; card <= to; ++card) {
            Tap(Format("Card{}", card));
            Wait(0.3);
        }
    }

    // The first letter of each segment's colour.
    std::string Bar(const std::string& row, int segments) {
        std::string colours;
        for (int i = 0; i < segments; ++i) {
            const std::string picture = Get<engine::Image>(Format("{}/Pip{}", row, i)).picture().name.str();
            // Takes the letter after the last underscore of the picture's name: b for blue, p for
            // purple, w for an empty segment.
            colours += picture.at(picture.rfind('_') + 1);
        }
        return colours;
    }

    std::string Buttons() {
        std::string shown;
        // Each visible button adds its name, a colon, its text and a space, so expected strings
        // need the space at the end too.
        for (const auto& button : Find("Upgrade/Actions").children())
            if (button->active()) shown += Format("{}:{} ", button->name().str(), ShownText(*button));
        return shown;
    }

private:
    std::string ShownText(engine::Object& button) {
        // A button shows one of two texts, and the active state of Label tells which.
        return TextOf(button.path() + (button.Find("Label")->active() ? "/Label" : "/Locked"));
    }
};

TEST_F(Hangar, EveryStatChargesItsShownPriceUpToItsCap) {
    const struct {
        const char *entry, *row, *key;
        int cap;
    } stats[] = {{kShips, "Ships/Attack", "Attack0", 20},
                 {kShips, "Ships/Health", "Health0", 20},
                 {kShips, "Ships/Ultimate", "Ultimate0", 20},
                 {kLeftGuns, "WingGuns/Attack", "AttackMinigun1", 9},
                 {kSidekicks, "Sidekicks/Attack", "AttackSidekick3", 20}};
    // The view opens on the equipped sidekick, so its row belongs to the key AttackSidekick3.
    prefs().SetInt("IdSidekick", 3);
    for (const auto& [entry, row, key, cap] : stats) {
        SCOPED_TRACE(key);
        Open(entry);
        const std::string buy = Format("{}/Buy", row);
        for (int level = 0; level < cap; ++level) {
            const int price = std::stoi(TextOf(buy));
            const int spent = prefs().GetInt("ScoreOfAchievement5");
            // One coin short: the press has to open the notice and leave the level as it was.
            MenuControl::_coin = price - 1;
            Tap(buy);
            EXPECT_TRUE(Shown("ShortOfCoins"));
            Back();
            ASSERT_EQ(prefs().GetInt(key), level);

            // Now exactly the price, which must be enough and leave nothing.
            ++MenuControl::_coin;
            Tap(buy);
            ASSERT_EQ(prefs().GetInt(key), level + 1);
            EXPECT_EQ(MenuControl::_coin, 0);
            // This counter adds up the coins spent, so it grows by the price that was shown.
            EXPECT_EQ(prefs().GetInt("ScoreOfAchievement5"), spent + price);
        }
        // At the cap even a full wallet must buy nothing and lose nothing.
        MenuControl::_coin = INT_MAX;
        Tap(buy);
        EXPECT_EQ(TextOf(buy), "MAX");
        EXPECT_EQ(prefs().GetInt(key), cap);
        EXPECT_EQ(MenuControl::_coin, INT_MAX);
    }
    // Three ship stats of 20 levels and 9 gun levels make 69. The refused presses made no sound
    // either.
    EXPECT_EQ(platform().audio.heard["sounds/upgrade"], 69);  // the sidekick's button is silent
}

TEST_F(Hangar, LockedItemsAndPlaceholdersCannotBeUpgraded) {
    // Card 1 is a real ship that is still locked; cards 9, 10 and 8 lie past the last real item of
    // their views. A null figure skips the checks that are meant for placeholders.
    const struct {
        const char* entry;
        int first, card;
        const char *notice, *figure;
    } cases[] = {{kShips, 0, 1, "Unlock this ship first.", nullptr},
                 {kShips, 0, 9, "Unlock this ship first.", "35 DMG"},
                 {kLeftGuns, 1, 10, "Unlock this wing gun first.", "35"},
                 {kSidekicks, 1, 8, "Unlock this sidekick first.", "35 DMG"}};
    prefs().SetInt("coin", 99999);
    for (const auto& [entry, first, card, notice, figure] : cases) {
        Open(entry);
        Focus(first, card);
        const auto before = prefs().GetInt("ScoreOfAchievement4");
        Tap("Attack/Buy");
        EXPECT_EQ(TextOf("NoticeText"), notice);
        EXPECT_EQ(MenuControl::_coin, 99999);
        // A refused press must not count towards the achievement either.
        EXPECT_EQ(prefs().GetInt("ScoreOfAchievement4"), before);
        if (figure == nullptr) continue;
        EXPECT_EQ(TextOf("Attack/Figure"), figure);
        // The tap must change neither the button nor, as checked at the end, the equipped slot.
        Tap("Actions/Equip");
        EXPECT_EQ(Buttons(), "Equip:LOCKED ");
    }
    // Ship 0 is still in use, and the left gun slot and the sidekick slot are still empty.
    for (const char* slot : {"IdPlayer", "IdMinigunLeft", "IdSidekick"}) EXPECT_EQ(prefs().GetInt(slot), 0);
}

// The wing-gun and sidekick missions count presses of the upgrade button, whether or not a level is bought.
TEST_F(Hangar, WingGunAndSidekickMissionsCountEveryPress) {
    const struct {
        const char *entry, *buy;
        // Missions that one press must raise by 1; for ships there are none. The list below also
        // holds 13 and 14, which have to stay at 0 throughout.
        std::vector<int> counted;
    } presses[] = {{kShips, "Ships/Attack/Buy", {}},
                   {kLeftGuns, "WingGuns/Attack/Buy", {39, 40}},
                   {kSidekicks, "Sidekicks/Attack/Buy", {42, 43}}};
    const std::array kMissions = {13, 14, 39, 40, 42, 43};
    prefs().SetInt("AttackMinigun1", 9);  // at the cap; sidekick 1, the first card, is locked
    prefs().SetInt("coin", 0);
    for (const auto& [entry, buy, counted] : presses) {
        SCOPED_TRACE(buy);
        // Clears the counts of the view before, so each view is judged by its single press.
        for (const int mission : kMissions) prefs().DeleteKey(Format("ScoreOfMission{}", mission));
        Open(entry);
        Tap(buy);
        // The expected number is 1 if the mission is listed for this view and 0 if not.
        for (const int mission : kMissions)
            EXPECT_EQ(prefs().GetInt(Format("ScoreOfMission{}", mission)), std::ranges::count(counted, mission))
                << mission;
    }
    EXPECT_EQ(TextOf("NoticeText"), "Unlock this sidekick first.");
}

TEST_F(Hangar, LevelBarsFillBlueThenPurpleAndSurviveWildLevels) {
    // Level 0 already fills one segment, so level 3 fills four and level 10 all eleven. Beyond
    // that purple replaces blue from the second segment on: level 15 has five. A level of -7 is
    // treated as 0, and INT_MAX as the cap of 20.
    for (const auto& [level, bar] : {std::pair{-7, "bwwwwwwwwww"},
                                     {3, "bbbbwwwwwww"},
                                     {10, "bbbbbbbbbbb"},
                                     {15, "bpppppbbbbb"},
                                     {INT_MAX, "bpppppppppp"}}) {
        prefs().SetInt("Health0", level);
        Open(kShips);
        EXPECT_EQ(Bar("Ships/Health", 11), bar);
    }
    // A wing gun has ten segments for levels 0 to 9, so level 8 leaves one empty.
    prefs().SetInt("AttackMinigun1", 8);
    Open(kLeftGuns);
    EXPECT_EQ(Bar("WingGuns/Attack", 10), "bbbbbbbbbw");
}

TEST_F(Hangar, ShowsTheStatsThatTheBattleUses) {
    for (int ship = 0; ship < 6; ++ship) {
        prefs().SetInt("IdPlayer", ship);
        // The same level for each stat, well inside the range, so index 7 is right for all three
        // tables below.
        for (const char* stat : {"Attack", "Health", "Ultimate"}) prefs().SetInt(Format("{}{}", stat, ship), 7);
        Open(kShips);
        EXPECT_EQ(TextOf("Heading/Name"), kShipNames[ship]);
        // The texts are copied now, because entering the battle leaves the menu and its nodes
        // behind.
        const std::vector shown = {TextOf("Ships/Attack/Figure"), TextOf("Health/Figure"), TextOf("Ultimate/Figure")};

        playtest::EnterBattle(*this, 0);
        const GameManager& battle = *GameManager::Instance;
        // The battle's own tables supply the expected figures. Attack and health depend on ship
        // and level, the ultimate on the level alone.
        EXPECT_THAT(shown, testing::ElementsAre(Format("{} DMG", battle._valueAttack[ship][7]),
                                                Format("{} HP", battle._valueHealth[ship][7]),
                                                Format("{}s", battle._valueUltimate[7])));
    }
}

TEST_F(Hangar, OpensOnTheEquippedCardOrElseTheFirst) {
    // 77 is no ship and 0 is an empty slot, and both open on the first card. The other values are
    // equipped items, which open on their own card.
    const struct {
        const char *entry, *key;
        int stored;
        const char* title;
    } cases[] = {{kShips, "IdPlayer", 77, "Cruiser"},
                 {kLeftGuns, "IdMinigunLeft", 0, "Wing Gun 1"},
                 {kLeftGuns, "IdMinigunLeft", 8, "Wing Gun 8"},
                 {kRightGuns, "IdMinigunRight", 0, "Wing Gun 1"},
                 {kRightGuns, "IdMinigunRight", 5, "Wing Gun 5"},
                 {kSidekicks, "IdSidekick", 0, "Sidekick 1"},
                 {kSidekicks, "IdSidekick", 7, "Sidekick 7"}};
    for (const auto& [entry, key, stored, title] : cases) {
        prefs().SetInt(key, stored);
        Open(entry);
        EXPECT_EQ(TextOf("Heading/Name"), title);
    }
    // The focused card itself must be within reach, not just its title.
    Play("expect tappable Card7\n back");
    Enter(*this, kRightGuns);
    // Children count from 0, so index 7 is gun 8 on the left and index 4 gun 5 on the right, as
    // stored above. Positions are in world units of 90 pixels.
    EXPECT_NEAR(Find("LeftRanges").children().at(7)->position().x * 90, -175, 1);
    EXPECT_NEAR(Find("RightRanges").children().at(4)->position().x * 90, 175, 1);
}

TEST_F(Hangar, WingGunSlotsAreIndependentAndTheRightOneCanBeLocked) {
    Open(kLeftGuns);
    // The same gun may sit in both slots, and taking it out of one leaves it in the other. A
    // stored -1 marks the right slot as locked: its tab then only shows the notice, and the next
    // Equip still goes to the left slot.
    Play(R"(tap Actions/Equip
            tap RightSlot
            expect text Actions/Equip EQUIP
            tap Actions/Equip
            expect pref IdMinigunLeft 1
            expect pref IdMinigunRight 1
            tap LeftSlot
            expect text Actions/Equip UNEQUIP
            tap Actions/Equip
            expect pref IdMinigunLeft 0
            expect pref IdMinigunRight 1
            set IdMinigunRight -1
            tap RightSlot
            expect text NoticeText Earn 15 stars to open the right slot.
            tap Actions/Equip
            expect pref IdMinigunLeft 1
            expect pref IdMinigunRight -1)");
}

TEST_F(Hangar, OnlyTheLastVideoUnlocksAndItDoesNotEquip) {
    // The last column lists the other ways to unlock the item, which stay on offer beside the
    // video button until the end.
    const struct {
        const char* entry;
        int card, videos;
        const char *key, *others;
    } cases[] = {{kShips, 1, 20, "UnlockPlayer1", "CoinUnlock:150000 "},
                 {kLeftGuns, 2, 7, "UnlockMinigun2", "PackUnlock:GET PACK "},
                 {kLeftGuns, 3, 10, "UnlockMinigun3", "PackUnlock:GET PACK "},
                 {kRightGuns, 4, 20, "UnlockMinigun4", "CoinUnlock:150000 PackUnlock:GET PACK "},
                 {kRightGuns, 5, 15, "UnlockMinigun5", "PackUnlock:GET PACK "}};
    for (const auto& [entry, card, videos, key, others] : cases) {
        Open(entry);
        Focus(1, card);
        for (int watched = 0; watched < videos; ++watched) {
            // Checked before each video, so the counter has to go up by exactly one each time, and
            // the item must still be locked after all but the last.
            ASSERT_EQ(Buttons(), Format("VideoUnlock:{}/{} {}", watched, videos, others));
            Play("tap VideoUnlock\n until tappable AdCollect\n tap AdCollect\n wait 5");
        }
        EXPECT_EQ(prefs().GetInt(key), 1);
        // The text is EQUIP and not UNEQUIP, so the item was unlocked without being put in the
        // slot.
        EXPECT_EQ(Buttons(), "Equip:EQUIP ");
    }
}

TEST_F(Hangar, ShowsAnInterstitialUntilAdsAreRemovedInTheShop) {
    Load("Menu");
    // The first visit shows an ad and the visit after the purchase goes straight to the cards. The
    // count of 1 at the end confirms that no second ad was shown.
    Play(R"(tap HangarEntry
            expect tappable AdClose
            tap AdClose
            wait 3
            tap TopBar/Coins
            tap NoAds/Get
            expect shown NoAds/Done
            back
            tap HangarEntry
            expect tappable Ships/Attack/Buy
            expect ads interstitial 1)");
}

TEST_F(Hangar, TenMinutesOfBrowsingDoNotGrowThePools) {
    Load("Menu");
    const auto browse = [&] {
        for (const auto& [entry, first] : {std::pair{kShips, 0}, {kLeftGuns, 1}, {kSidekicks, 1}}) {
            Enter(*this, entry);
            // 27 cards of 11 seconds make about five minutes a pass, so the two passes after the
            // warm-up make the ten.
            for (int card = first; card < first + 9; ++card) Play(Format("tap Card{}\n wait 11", card));
            Back();
        }
        // Previews and their pools hang below this node, so objects that are never reused would
        // show up in the count.
        return CountBelow(Find("Hub/Upgrade"));
    };
    const int warm = browse();
    browse();
    // Two more passes may add at most one object in twenty.
    EXPECT_LE(browse(), warm + warm / 20);
}

// Starts from GameTest and not ReturningPlayer, so the profile has no progress and the first-run
// steps have to be dealt with.
class NewPilot : public GameTest {};

TEST_F(NewPilot, CanHaveEveryShipWingGunAndSidekickByTapsAlone) {
    // Skips the lessons, collects the bonus that comes up next and takes a coin pack, which pays
    // for what is sold for coins.
    Play(R"(load Menu
            until tappable Skip
            tap Skip
            until tappable Collect
            tap Collect
            tap TopBar/Coins
            tap Coins5/Get
            back)");
    const struct {
        const char *entry, *slot;
        int first, last;
    } views[] = {{kShips, "IdPlayer", 0, 5}, {kLeftGuns, "IdMinigunLeft", 1, 8}, {kSidekicks, "IdSidekick", 1, 7}};
    for (const auto& [entry, slot, first, last] : views) {
        Enter(*this, entry);
        for (int card = first; card <= last; ++card) {
            Play(Format("tap Card{}\n wait 0.3", card));
            // Where both ways are offered the pack is taken first. The coin button is looked up
            // only after that, so nothing is paid for twice.
            if (Shown("PackUnlock")) Tap("PackUnlock");
            if (Shown("CoinUnlock")) Tap("CoinUnlock");
            Step();
            // The equipped item's button reads differently, and tapping it could take the item out
            // again, so only EQUIP is pressed.
            if (TextOf("Actions/Equip") == "EQUIP") Tap("Actions/Equip");
            // Holds for each card, so each item in the view was unlocked and equipped in turn.
            EXPECT_EQ(prefs().GetInt(slot), card) << slot;
        }
        Back();
    }
}

}  // namespace
