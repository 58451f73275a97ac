/*
 * Grants packs, by id through GrantControl and by taps on the shop's cards, and compares what the
 * player gained with what the pack should hold. ChangesBy does the comparing: it takes the
 * holdings before and after a deed and returns only the differences, so an unexpected grant fails
 * a test just as a missing one does. Coins and stamina are read from MenuControl, where they
 * change at once, and the rest from the stored preferences.
 */
#include "hangar/packs.h"

#include <gmock/gmock.h>

#include <climits>

#include "engine/core/format.h"
#include "shell/menu_control.h"
#include "support/returning_player.h"

namespace {

using engine::Format;
using Changes = std::map<std::string, int>;

class Packs : public ReturningPlayer {
protected:
    // One star short of the 15 that open the right wing-gun slot, so the first tests see guns go
    // to the left one only.
    Packs() { prefs().SetInt("CountStar", 14); }

    // By how much the wallet, the stamina and each stored number changed, progress counters aside.
    Changes ChangesBy(const std::function<void()>& deed) {
        Changes before = Holdings();
        deed();
        Changes changes;
        // A key that did not exist before counts from 0, so a new Item4 of 5 is a change of 5.
        // What stayed the same is left out.
        for (const auto& [key, value] : Holdings())
            if (value != before[key]) changes[key] = value - before[key];
        return changes;
    }

    // Skips whatever stands before the first digit and reads up to the next character that is not
    // one. A text without digits throws.
    int Figure(const std::string& node) {
        const std::string text = TextOf(node);
        return std::stoi(text.substr(text.find_first_of("0123456789")));
    }

private:
    Changes Holdings() {
        Changes holdings = {{"coins", MenuControl::_coin}, {"stamina", MenuControl::_stamina}};
        for (const auto& [key, value] : prefs().values()) {
            // Counting these copies too would report one payment twice, or not, depending on
            // whether a frame had passed.
            const bool copiesWallet = key == "coin" || key == "Stamina";  // at the end of each frame
            if (!copiesWallet && !key.starts_with("ScoreOf") && !key.starts_with("CheckCLaim"))
                holdings[key] = prefs().GetInt(key);
        }
        return holdings;
    }
};

TEST_F(Packs, EachRowGrantsItsContentsAndNothingElse) {
    std::vector<std::pair<std::string, Changes>> rows = {
        {"remove_ads", {{"RemoveAds", 1}}},
        {"10spin", {{"CountSpin", 10}}},
        {"packsale8v1", {{"coins", 100000}}},
        {"packsale9v1", {{"coins", 300000}}},
        {"packsale10v1", {{"coins", 500000}}},
        {"packsale11v1", {{"coins", 1000000}}},
        {"lastsalev1", {{"coins", 500000}, {"UnlockPlayer3", 1}}},
        {"saleofmonth0v1", {{"coins", 100000}, {"UnlockPlayer3", 1}}},
        {"saleofmonth1v1", {{"coins", 1000000}}},
        {"saleofmonth2v1", {{"coins", 500000}}},
        {"saleofmonth3v1", {{"coins", 300000}}},
    };
    // Adds a row whose pack unlocks one item, on top of the extras in more.
    const auto unlocks = [&](const std::string& id, const char* kind, int item, Changes more = {}) {
        more[Format("Unlock{}{}", kind, item)] = 1;
        rows.emplace_back(id, more);
    };
    for (int ship = 2; ship <= 5; ++ship) unlocks(Format("player{}", ship), "Player", ship);
    // A gun also goes into the left slot, which is empty because the loop below deletes the key
    // first. The later gun rows do not clear it, so they find gun 8 there and expect no change.
    for (int gun = 2; gun <= 8; ++gun) unlocks(Format("minigun{}v1", gun), "Minigun", gun, {{"IdMinigunLeft", gun}});
    for (int sidekick = 1; sidekick <= 7; ++sidekick) unlocks(Format("sidekick{}", sidekick), "Sidekick", sidekick);
    // The month gives the item: months 4 to 6 hold sidekicks 1 to 3, and below, months 7 to 11
    // hold guns 4 to 8.
    for (int month = 4; month <= 6; ++month) unlocks(Format("saleofmonth{}v1", month), "Sidekick", month - 3);
    for (int month = 7; month <= 11; ++month) unlocks(Format("saleofmonth{}v1", month), "Minigun", month - 3);
    // Sale 1 holds ship 3 and sale 2 ship 2; sales 3 to 7 hold guns 4 to 8. The last key is
    // expected at 2, the mark of a pack that was taken.
    for (int sale = 1; sale <= 7; ++sale)
        unlocks(Format("packsale{}v1", sale), sale <= 2 ? "Player" : "Minigun", sale <= 2 ? 4 - sale : sale + 1,
                {{"coins", 120000}, {"Item4", 5}, {"Item5", 5}, {Format("GetPackSale{}v1", sale), 2}});

    Play("load Menu\n wait 0.1");
    for (const auto& [id, contents] : rows) {
        // Clearing the keys makes each change equal the stored value. Otherwise gun 3 after gun 2
        // would show as a change of 1 in the slot.
        for (const auto& change : contents) prefs().DeleteKey(change.first);
        EXPECT_EQ(ChangesBy([&id = id] { GrantControl::GrantPack(id); }), contents) << id;
        // The top bar takes up the new amount in the next frame.
        Step();
        EXPECT_EQ(Figure("TopBar/Coins/Value"), MenuControl::_coin) << id;
    }
    EXPECT_EQ(TextOf("BannerTitle"), "Pack received!");
    EXPECT_FALSE(Shown("QuitPrompt"));

    // With the right slot open and gun 8 still in the left one, the next gun has to go to the
    // right.
    prefs().SetInt("CountStar", 15);
    // One coin below the limit, so the pack's 100000 must stop at INT_MAX and not overflow.
    MenuControl::_coin = INT_MAX - 1;
    for (const char* id : {"minigun5v1", "packsale8v1"}) GrantControl::GrantPack(id);
    EXPECT_EQ(prefs().GetInt("IdMinigunRight"), 5);
    EXPECT_EQ(MenuControl::_coin, INT_MAX);
}

TEST_F(Packs, BoxPacksOpenOneBoxAtOnce) {
    Play("load Menu\n wait 0.1\n tap BoxEntry");
    // One box is opened on the spot, so what is left is the pack's number less one: 10epicbox
    // leaves 9, and 1epicbox leaves 0.
    for (const auto& [id, key, left] : {std::tuple{"normalbox", "NormalBox", 9},
                                        {"1epicbox", "EpicBox", 0},
                                        {"3epicbox", "EpicBox", 2},
                                        {"10epicbox", "EpicBox", 9}}) {
        Changes changes = ChangesBy([id = id] { GrantControl::GrantPack(id); });
        EXPECT_EQ(changes[key], left) << id;
        // The opened box's tray has to be closed before the next pack is granted.
        Play("until tappable Tray/Ok\n tap Tray/Ok");
    }
}

TEST_F(Packs, WhatGrantsNothingIsLoggedAndShowsNoBanner) {
    Play("load Menu\n wait 0.1");
    // Near misses of real ids: another version, another case, an empty id and numbers just outside
    // the range.
    for (const char* id : {"minigun4v2", "Coin1", "", "player1", "stamina", "coin1", "pack1", "packsale0v1"}) {
        EXPECT_EQ(ChangesBy([id] { GrantControl::GrantPack(id); }), Changes{}) << id;
        // Taking the list empties it, so each id has to log exactly one error of its own.
        EXPECT_EQ(std::exchange(errors, {}).size(), 1u) << id;
    }
    EXPECT_EQ(TextOf("BannerTitle"), "");
}

TEST_F(Packs, CoinPacksPayWhatTheyShowAndDoubleTheFirstTime) {
    Play("load Menu\n wait 0.1\n tap TopBar/Coins\n wait 0.1");
    for (int pack = 0; pack < 5; ++pack) {
        const std::string card = Format("CoinPage/Coins{}/", pack + 1);
        // The node named Price holds the coins that the pack pays out.
        const int coins = Figure(card + "Price");
        const auto take = [&] { Tap(card + "Get"); };
        EXPECT_TRUE(Shown(card + "FirstTime"));
        // Cards count from 1 and the purchase keys from 0: Coins1 goes with CheckPurchase0. The
        // key is set by the first purchase, after which the pack pays the single amount.
        EXPECT_EQ(ChangesBy(take), (Changes{{"coins", 2 * coins}, {Format("CheckPurchase{}", pack), 1}}));
        EXPECT_FALSE(Shown(card + "FirstTime"));
        EXPECT_EQ(ChangesBy(take), (Changes{{"coins", coins}}));
    }
}

TEST_F(Packs, BundlesTakenInQuickSuccessionPayAllThatTheyShow) {
    Play("load Menu\n wait 0.1\n tap ShopEntry\n wait 0.1");
    for (int bundle = 1; bundle <= 4; ++bundle) {
        const std::string card = Format("Bundle{}/", bundle);
        // The expectation is read off the card itself, so the test holds whatever the bundle's
        // figures are.
        Changes shown = {{"coins", Figure(card + "Wealth/Gold")}, {"stamina", Figure(card + "Wealth/Cells")}};
        for (int item = 0; item < 6; ++item) shown[Format("Item{}", item)] = Figure(Format("{}Item{}", card, item));
        EXPECT_EQ(ChangesBy([&] { Tap(card + "Get"); }), shown);
    }
}

TEST_F(Packs, StaminaAndStarterPacksCloseTheirPanels) {
    // The starter offer is listed with the value 1, and taking it makes that 2, hence the change
    // of 1 in its key below.
    Play("set GetPackSale0v1 1\n load Menu\n wait 0.5");
    const Changes starter = {{"coins", 20000}, {"stamina", 5}, {"Item0", 2}, {"Item1", 2},         {"Item2", 2},
                             {"Item3", 2},     {"Item4", 1},   {"Item5", 1}, {"GetPackSale0v1", 1}};
    EXPECT_EQ(ChangesBy([&] { Play("tap Page0/Sheet/Get\n wait 0.5"); }), starter);

    Play("tap HomeForm/Stamina\n wait 0.3");
    EXPECT_EQ(ChangesBy([&] { Tap("ForPack/Get"); }), (Changes{{"stamina", 10}}));
    // Fight can be tapped only when no panel lies over it any more.
    Play("expect tappable Main/Fight");
}

}  // namespace
