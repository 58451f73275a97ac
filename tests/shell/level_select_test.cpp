/*
 * Drives the level select scene from the stored highest map to the start of a fight. Most tests
 * write prefs, load the scene through Enter, then tap or call the scene's controller and read back
 * nodes, prefs and the Profile statics. Maps count from 0, ten to a world, while bonus maps have
 * ids from 1000. Prefs have to be written before the scene loads; later changes to the wallet go
 * straight to Profile.
 */
#include "shell/level_select/level_select.h"

#include <climits>

#include "engine/render/image.h"
#include "hangar/item_picker.h"
#include "shell/audio_control.h"
#include "shell/profile.h"
#include "support/returning_player.h"

namespace {

class LevelSelect : public ReturningPlayer {
protected:
    void Enter(int highestMap) {
        prefs().SetInt("IdMap", highestMap);
        Load("Menu");
        Load("SelectMap");
    }
    // Goes past the buttons, so that locked maps and ids beyond the last map can be chosen too.
    void Choose(int map) { SelectMapControll::_instance->SelectLv(map); }
    std::string PictureOf(const std::string& node) { return Get<engine::Image>(node).picture().name.str(); }
    // The closing wait gives the list time to settle on a page before anything is checked.
    void Swipe(engine::Vec2 from, engine::Vec2 to) {
        Press(from);
        Move(to);
        Release();
        Wait(0.4);
    }
};

TEST_F(LevelSelect, MapsShowTheirKindLockAndStars) {
    // A star's key is three times the map id plus the star's place: 4 * 3 + 1 = 13 is the second
    // star of map 4, and 1001 * 3 + 2 = 3005 the third star of bonus map 1.
    prefs().SetInt("Star13", 1);
    prefs().SetInt("Star3005", 1);
    Enter(9);
    const std::pair<const char*, const char*> pictures[] = {
        {"Map0/Plate", "shell/map/plain"},     {"Map4/Plate", "shell/map/mini_boss"},
        {"Map9/Plate", "shell/map/boss"},      {"Map10/Plate", "shell/map/locked"},
        {"Bonus1/Plate", "shell/map/bonus"},   {"Bonus2/Plate", "shell/map/locked"},
        {"Map4/Star0", "ui/icons/star_empty"}, {"Map4/Star1", "ui/icons/star"},
        {"Bonus1/Star2", "ui/icons/star"}};
    for (const auto& [node, picture] : pictures) EXPECT_EQ(PictureOf(node), picture) << node;
    for (const char* node : {"Map10/Number", "Map10/Star0", "Bonus2/Meteor", "Bonus2/Star0"})
        EXPECT_FALSE(Shown(node)) << node;
}

// Guards the list's layout against the fixed bounds between the worlds.
TEST_F(LevelSelect, OpensOnTheHighestMapWithItsWorldInFocus) {
    // Stored values outside 0 to 90 are pulled to the nearest end.
    std::vector<std::pair<int, int>> storedAndShown = {{-3, 0}, {90, 90}, {INT_MAX, 90}};
    // Adds the first and last map of each of the nine full worlds, where a wrong bound between
    // worlds would show: 0 and 9, 10 and 19, up to 80 and 89.
    for (int first = 0; first < 90; first += 10)
        storedAndShown.insert(storedAndShown.end(), {{first, first}, {first + 9, first + 9}});
    Load("Menu");
    for (const auto& [stored, map] : storedAndShown) {
        SCOPED_TRACE(stored);
        prefs().SetInt("IdMap", stored);
        Load("SelectMap");
        Step(2);
        const engine::Object& button = Find("Map" + std::to_string(map));
        // An empty answer means that nothing keeps a tap from the button, so the list must have
        // scrolled it into view.
        EXPECT_EQ(Obstacle(button), "");
        EXPECT_LT(engine::Length(Find("Marker").position() - button.position()), 0.01f);
        EXPECT_TRUE(Shown("WorldNames/Name" + std::to_string(map / 10)));
    }
}

TEST_F(LevelSelect, MarkerAndBonusMapsFollowTheHighestMap) {
    const engine::Color cyan = engine::Rgba(24, 216, 255), red = engine::Rgba(255, 0, 0);
    struct Case {
        int highestMap;
        engine::Color marker;
        float scale;
        int openBonusMaps;
    };
    // One bonus map opens with every fifth map reached, so the count is (highest + 1) / 5: 8 gives
    // 1, 9 gives 2 and 90 gives 18. The marker is red and larger on boss map 9 and on map 90, but
    // stays cyan on mini boss map 4.
    const Case cases[] = {{0, cyan, 1, 0}, {4, cyan, 1, 1}, {8, cyan, 1, 1}, {9, red, 1.1f, 2}, {90, red, 2.25f, 18}};
    Load("Menu");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.highestMap);
        prefs().SetInt("IdMap", entry.highestMap);
        Load("SelectMap");
        EXPECT_EQ(Get<engine::Image>("Marker/Ring").color, entry.marker);
        EXPECT_FLOAT_EQ(Find("Marker").localScale().x, entry.scale);
        for (int bonus = 0; bonus < 18; ++bonus)
            EXPECT_EQ(Shown("Bonus" + std::to_string(bonus) + "/Meteor"), bonus < entry.openBonusMaps) << bonus;
    }
}

TEST_F(LevelSelect, LockedMapsNameWhatUnlocksThem) {
    Enter(8);
    // The notice names the map whose win opens the chosen one, which is the one before it: 25
    // needs map 24, shown as 3-5. Bonus map 1 opens when map 9 is reached, so it needs map 8,
    // shown as 1-9.
    const std::pair<int, const char*> cases[] = {{9, "1-9"}, {10, "1-10"}, {25, "3-5"}, {95, "10-5"}, {1001, "1-9"}};
    for (const auto& [map, toWin] : cases) {
        Choose(map);
        Step();
        EXPECT_EQ(TextOf("NoticeText"), std::string("Clear level ") + toWin + " to unlock this one.");
        EXPECT_FALSE(Shown("MapPopup"));
    }
    // Bonus map 0 has been open since map 4, so it brings up the popup instead of a notice.
    Choose(1000);
    Step();
    EXPECT_EQ(TextOf("MapPopup/Window/Title"), "Bonus Level");

    Enter(90);
    Choose(91);
    EXPECT_EQ(TextOf("NoticeText"), "Coming soon!") << "no win opens the maps beyond the last";
}

TEST_F(LevelSelect, SwipesPlanetsAndTheWheelPageThroughTheWorlds) {
    Enter(0);
    Swipe({100, 1000}, {600, 1000});
    EXPECT_TRUE(Shown("WorldNames/Name0")) << "there is no world before the first";
    Swipe({600, 600}, {100, 600});
    EXPECT_TRUE(Shown("WorldNames/Name0")) << "only the strip takes swipes";
    // Dragging left on the strip goes to the next world. The wheel in the script that follows
    // turns five steps but goes back one world only, from the third to the second.
    Swipe({600, 1000}, {100, 1000});
    Play(R"(expect shown WorldNames/Name1
            expect tappable Map10
            tap Planet2
            wait 0.4
            expect shown WorldNames/Name2
            expect tappable Map20
            move 360 500
            wheel -5
            wait 2
            expect shown WorldNames/Name1)");
    Swipe({685, 1190}, {540, 1190});
    EXPECT_TRUE(Shown("WorldNames/Name2")) << "a swipe within one planet is not also a tap on it";
}

TEST_F(LevelSelect, BuyingNeedsTheWholePrice) {
    prefs().SetInt("coin", 1500);
    Enter(0);
    // The taps end at three pieces for 1500, so one costs 500.
    const std::string offerThree =
        "tap Map0\n wait 0.3\n tap Item1\n wait 0.3\n tap Fewer\n tap More\n tap More\n wait 0.3\n"
        "expect text Bill/Total 1500\n tap BuyPopup/Window/Buy\n";
    // One coin short of the price. The wallet is changed in Profile because the scene has already
    // loaded.
    Profile::_coin = 1499;
    Play(offerThree + "expect shown OutOfCoins\n expect hidden MapPopup\n expect pref Item1 0\n back");
    ++Profile::_coin;
    // The achievement counts coins spent, and at exactly 1500 the refused attempt has added
    // nothing to it.
    Play(offerThree + "expect pref Item1 3\n expect pref ScoreOfAchievement5 1500");
    EXPECT_EQ(Profile::_coin, 0);
    EXPECT_EQ(PictureOf("Item1/Mark"), "shell/slots/picked");
}

TEST_F(LevelSelect, HugeQuantityNeverBecomesANegativePrice) {
    prefs().SetInt("coin", 5000);
    Enter(0);
    Play("tap Map0\n wait 0.3\n tap Item1\n wait 0.3");
    // At 500 each this comes to about 2.5 billion, more than a 32-bit int holds. Wrapped round it
    // would be negative, and any wallet could pay it.
    Get<ItemPicker>("Items").MoreItem(5'000'000);
    Play("tap BuyPopup/Window/Buy\n expect shown OutOfCoins\n expect pref Item1 0");
    EXPECT_EQ(Profile::_coin, 5000);
}

TEST_F(LevelSelect, FightTakesStaminaAndOnlyTheBoostsStillPicked) {
    for (const char* key : {"Item0", "Item1", "Item2", "Item5"}) prefs().SetInt(key, 2);
    Enter(37);
    // Closing the popup drops the pick of Item0, a second tap takes back Item2, and Item5 is not
    // taken here, so Item1 alone goes from 2 to 1. Map 37 is the eighth of the fourth world, hence
    // 4-8.
    Play(R"(tap Map37
            wait 0.3
            tap Item0
            back
            tap Map37
            wait 0.3
            expect text MapPopup/Window/Title Level 4-8
            tap Item1
            tap Item2
            tap Item2
            tap Item5
            tap Fight
            expect pref Item0 2
            expect pref Item1 1
            expect pref Item2 2
            expect pref Item5 2
            expect pref ScoreOfAchievement6 1)");
    EXPECT_EQ(audioControl::Instance->_checkItem, (std::array{false, true, false, false}));
    EXPECT_EQ(Profile::_stamina, 9);
    Play("back\n wait 2\n expect scene World4");  // back is too late now
}

TEST_F(LevelSelect, WithoutStaminaNothingIsConsumedUntilAPointIsBought) {
    Play("set Stamina 0\n set coin 200\n set Item0 1");
    Enter(0);
    // The first Fight is refused before the boost is taken, and buying a point does not start the
    // fight by itself. The pick of Item0 outlasts the purchase, so the second Fight uses it
    // without another tap.
    Play(R"(tap Map0
            wait 0.3
            tap Item0
            tap Fight
            wait 0.3
            tap ForCoins/Buy
            wait 1
            expect pref Item0 1
            expect text Coins 0
            expect hidden Loading
            tap Fight
            expect pref Item0 0
            expect shown Loading)");
}

TEST_F(LevelSelect, FreeCoinVideosPayMoreUpToTheSixth) {
    Enter(0);
    Tap("FreeCoinsEntry");
    // The seventh video shows that the payment stays at the sixth one's 1000.
    for (const int payment : {200, 300, 400, 500, 700, 1000, 1000}) {
        // Longer than the five seconds the next video takes to load.
        Wait(5.5);
        EXPECT_EQ(TextOf("VideoPayment"), "x" + std::to_string(payment));
        const int before = Profile::_coin;
        Tap("Watch");
        WatchAd();
        Step(3);
        EXPECT_EQ(Profile::_coin - before, payment);
    }
    // The count is an index into the six payments and stops at the last, 5.
    EXPECT_EQ(prefs().GetInt("CountVideo"), 5);
}

TEST_F(LevelSelect, BackShowsAnInterstitialAndTheShopShortcutDoesNot) {
    Enter(1);
    // With map 1 reached, back shows an interstitial; with only map 0 it does not, so the count
    // stays at 1. The wait of 3 matters: without it no ad would be loaded yet, and the last check
    // would pass for the wrong reason.
    Play(R"(tap Coins
            until scene Menu
            until shown Hub/Shop
            expect ads interstitial 0
            load SelectMap
            back
            expect tappable AdClose
            tap AdClose
            until scene Menu
            wait 3
            set IdMap 0
            load SelectMap
            back
            until scene Menu
            expect ads interstitial 1)");
}

}  // namespace
