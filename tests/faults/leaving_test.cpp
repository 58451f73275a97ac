// Each way of leaving a moment early keeps what the player had been shown as theirs: the profile that it leaves holds
// the same wallet, stocks, stars, best scores and mission counts as the one left after waiting for the end.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/format.h"
#include "playtest/script.h"
#include "playtest/session.h"
#include "rewards/daily_missions.h"

namespace {

using Holdings = std::map<std::string, int>;

// These are prefixes, not whole keys: "Item" takes in Item0 and Item3, "Star" takes in Star36.
// CountStar needs its own entry, since it does not begin with "Star". A key that matches none of
// them may differ between two ways of leaving without failing the test.
constexpr const char* kHeldKeys[] = {"coin",
                                     "Stamina",
                                     "Item",
                                     "NormalBox",
                                     "EpicBox",
                                     "CountSpin",
                                     "Star",
                                     "CountStar",
                                     "BestScore",
                                     "IdMap",
                                     "Unlock",
                                     "Attack",
                                     "Health",
                                     "Ultimate",
                                     "IdMinigunLeft",
                                     "ScoreOfMission",
                                     "ScoreOfAchievement"};

// A way out through the shop counts a visit to it, which waiting at the end screen does not.
bool CountsShopVisits(const std::string& key) {
    // The range is half open, so `end` itself is still compared. Each name is matched whole: a
    // prefix match on ScoreOfMission1 would also drop ScoreOfMission12, which several leavings
    // expect.
    constexpr auto kVisits = DailyMissionControl::kShopVisits;
    for (int mission = kVisits.first; mission < kVisits.end; ++mission)
        if (key == engine::Format("ScoreOfMission{}", mission)) return true;
    return false;
}

// Picks from the store the integers that two plays must agree on. A key that was never stored
// stays out of the map, so in a comparison of two results a missing key and a stored 0 differ.
Holdings HoldingsOf(const platform::Preferences& prefs) {
    Holdings holdings;
    // The store also holds values of other types, and std::get<int> would throw on one, hence the
    // check of the type before it.
    for (const auto& [key, value] : prefs.values())
        for (const char* held : kHeldKeys)
            if (key.starts_with(held) && !CountsShopVisits(key) && std::holds_alternative<int>(value))
                holdings[key] = std::get<int>(value);
    return holdings;
}

// For failure messages. The map is sorted by key, so the lists of two plays run in the same order
// and can be compared by eye.
std::string Listed(const Holdings& holdings) {
    std::string list;
    for (const auto& [key, value] : holdings) list += engine::Format("{}={} ", key, value);
    return list;
}

// Plays the steps on a new profile, and gives what it leaves in the store.
Holdings Play(const std::string& steps) {
    playtest::Session game;
    std::istringstream script(steps);
    // A step that fails throws. It is caught here and noted as a non-fatal failure, so that the
    // remaining ways of leaving are still played; the holdings reached so far are returned all the
    // same.
    try {
        playtest::PlayScript(game, script, "leaving");
    } catch (const playtest::Failure& failure) {
        ADD_FAILURE() << failure.what();
    }
    // A script may run to its end although the session noted errors on the way, and those fail the
    // test too.
    for (const std::string& error : game.errors) ADD_FAILURE() << error;
    return HoldingsOf(game.prefs());
}

// The scripts are pieced together from fragments with one step to a line. A fragment that others
// follow must therefore end in a line break, or its last step would run into the next one.
constexpr const char* kReturning =
    "ads cards\n set RemoveAds 1\n set TimeOutGame 2026-03-10T12:00:00\n set TimeRemind7 2026-03-10T12:00:00\n";
constexpr const char* kNewDay = "set Day 9\n load Menu\n wait 1\n";  // the day's gifts open by themselves
// The values are set before Menu is loaded, so that the hub already finds them as it opens.
constexpr const char* kQuietHub = "set Day 10\n set CheckBonus 1\n set Check7DaysReward 1\n load Menu\n wait 1\n";
// Without boxes, whose warning would hold the player back. It ends at the last kill, as the win's show begins.
constexpr const char* kWonMap0 =
    "battle 0\n until shown Ready\n until hidden Ready\n boxes 0\n autopilot on\n until shown Verdict\n";
// Goes on to the end screen, unlike the fragment above, because the boxes are opened there. Map 0
// leaves 450 coins without boxes, and 861 once these three have been opened.
constexpr const char* kBoxesOnWonMap0 =
    "battle 0\n until shown Ready\n until hidden Ready\n boxes 3\n autopilot on\n until shown EndScreen\n";
// A new ship that sits still in a later world is lost, quickly. The show's first second, in which its last shots still
// add to the score, has passed.
std::string LostMap(int map, const char* boxes) {
    // LostMap(12, "3") plays "battle 12" with "boxes 3". The press is never let go here, so a
    // caller that goes on to tap something has to put a "release" first.
    return engine::Format("battle {}\n until shown Ready\n press 360 900\n boxes {}\n until shown Verdict\n wait 1\n",
                          map, boxes);
}
// The boxes are left only through their warning, which the player heeds.
constexpr const char* kOpenedAndLeft = "tap OpenAll\n wait 3\n tap Home\n until scene Menu\n quit";
// Each way opens the boxes before it leaves, since it is compared with a play that opened them.
// The first two try another door and are held back by the warning; the last three leave without
// waiting for the opening to finish.
const std::vector<const char*> kBoxesLeftEarly = {
    "tap Shop\n expect shown UnopenedBoxes\n tap Stay\n tap OpenAll\n wait 3\n tap Home\n until scene Menu\n quit",
    "tap Upgrade\n expect shown UnopenedBoxes\n tap Stay\n tap OpenAll\n wait 3\n tap Home\n until scene Menu\n quit",
    "tap OpenAll\n quit", "tap OpenAll\n kill", "tap OpenAll\n background 60\n quit"};
const std::vector<const char*> kShowLeftEarly = {"quit", "kill", "background 60\n kill",
                                                 "release\n tap Hud/Pause\n expect shown Paused\n quit"};
// A clip's card that reads "Reward earned!", up to its collect button.
constexpr const char* kEarned = "until tappable AdCollect\n";
constexpr const char* kCollected = "tap AdCollect\n wait 1\n quit";
// The last one closes the card instead of collecting. As the card already reads as earned, the
// reward must be kept even so.
const std::vector<const char*> kClipLeftEarly = {"quit", "kill", "background 60\n quit", "background 60\n kill",
                                                 "tap AdClose\n kill"};

// One moment and the ways to leave it. Each play runs `before` from the start and then a single
// ending, so `before` must lead to the same holdings every time.
struct Leaving {
    const char* name;
    std::string before;  // on a returning player's profile, unless it names another
    const char* waited;  // to the end
    std::vector<const char*> leftEarly;
    // Checked against the waited play alone. Without it, a reward lost by waiting and by leaving
    // early alike would go unnoticed, as the two would still be equal.
    Holdings expected;  // a few of the holdings, as the rules give them
};

// A rewarded clip, watched up to its card's "Reward earned!".
Leaving Clip(const char* name, const std::string& toTheClip, Holdings expected) {
    // Puts the returning player's steps in front itself, so `toTheClip` holds only what follows
    // them, up to the tap that starts the clip.
    return {name, std::string(kReturning) + toTheClip + kEarned, kCollected, kClipLeftEarly, std::move(expected)};
}

// The 12 in ScoreOfMission12 is the mission's number and not the map's: it is expected to be 1
// after map 85 as well.
Leaving LossShow(const char* name, int map) {
    return {name,
            std::string(kReturning) + LostMap(map, "0"),
            "until shown EndScreen\n wait 5\n quit",
            kShowLeftEarly,
            {{"ScoreOfMission12", 1}}};
}

// Some of the numbers hang together: the won map's 450 coins become 1350 with the clip, three
// times as many, and stay 450 if the clip is closed early. The daily bonus of 1000 becomes 2000
// with its clip. A battle begun with 5 stamina leaves 4. Map 0 has Star0 to Star2, and Star36 is 3
// * 12, for map 12.
const Leaving kLeavings[] = {
    {"the hub after a won map",
     std::string(kReturning) + kWonMap0 + "until tappable Home\n tap Home\n until scene Menu\n",
     "quit",
     {"kill"},
     {{"coin", 450}, {"Star0", 1}, {"Star2", 1}}},
    {"a level bought and a battle begun",
     std::string(kReturning) + "set coin 5000\n set Stamina 5\n" + kQuietHub +
         "tap HangarEntry\n tap Attack/Buy\n back\n tap Main/Fight\n until scene SelectMap\n tap Map0\n tap Fight\n"
         "until scene World1\n wait 1\n",
     "quit",
     {"kill"},
     {{"Attack0", 1}, {"Stamina", 4}}},
    {"the seven days' gift",
     std::string(kReturning) + kNewDay + "tap ClaimPulse/Claim\n wait 0.5\n",
     "tap RewardPopup/Window/Claim\n wait 1\n quit",
     {"quit", "kill", "background 60\n quit"},
     {{"coin", 5000}}},
    {"the daily bonus",
     std::string(kReturning) + kNewDay + "tap SevenDays/Window/Close\n wait 0.5\n tap DailyBonus/Claim\n wait 0.5\n",
     "tap BonusPopup/Window/Collect\n wait 1\n quit",
     {"quit", "kill"},
     {{"coin", 1000}}},
    {"the wheel's prize",
     std::string(kReturning) + "set CountSpin 1\n" + kQuietHub + "tap SpinEntry\n wait 0.5\n tap Turn\n",
     "until tappable RewardPopup/Window/Claim\n tap RewardPopup/Window/Claim\n wait 1\n quit",
     {"wait 1\n quit", "wait 1\n kill", "until shown RewardPopup\n quit", "until shown RewardPopup\n kill"},
     {{"CountSpin", 0}}},
    {"the end screen",
     std::string(kReturning) + kWonMap0 + "until shown EndScreen\n",
     "wait 5\n tap Home\n until scene Menu\n quit",
     {"tap Home\n quit", "tap Next\n quit", "tap Replay\n quit", "tap Shop\n until scene Menu\n quit",
      "tap Upgrade\n until scene Menu\n quit", "background 60\n quit", "quit", "kill"},
     {{"coin", 450}, {"Star0", 1}, {"Star1", 1}, {"Star2", 1}}},
    {"the win's show",
     std::string(kReturning) + kWonMap0,
     "until shown EndScreen\n wait 5\n quit",
     {"quit", "kill", "background 60\n kill",
      "autopilot off\n release\n tap Hud/Pause\n expect shown Paused/Window/Decided\n expect hidden GiveUp\n expect "
      "hidden Restart\n "
      "quit"},
     {{"coin", 450}, {"IdMap", 1}, {"ScoreOfMission12", 1}}},
    {"the loss's show",
     std::string(kReturning) + "battle 0\n until shown Ready\n until hidden Ready\n boxes 0\n press 360 1100\n"
                               "until shown Verdict\n",
     "until shown EndScreen\n wait 5\n quit",
     {"quit", "kill", "release\n tap Hud/Pause\n expect shown Paused\n expect hidden GiveUp\n quit"},
     {{"coin", 360}}},
    {"unopened boxes on a won map",
     std::string(kReturning) + kBoxesOnWonMap0,
     kOpenedAndLeft,
     kBoxesLeftEarly,
     {{"coin", 861}}},
    {"unopened boxes on a lost map",
     std::string(kReturning) + LostMap(12, "3") + "until shown EndScreen\n release\n wait 1\n",
     kOpenedAndLeft,
     kBoxesLeftEarly,
     {{"Star36", 0}, {"ScoreOfMission12", 1}}},
    LossShow("the loss's show on map 12", 12),
    LossShow("the loss's show on map 85", 85),
    Clip("the end screen's clip", std::string(kWonMap0) + "until shown EndScreen\n wait 3\n tap Multiply\n",
         {{"coin", 1350}}),
    {"the end screen's clip, closed before it ends",
     std::string(kReturning) + kWonMap0 + "until shown EndScreen\n wait 3\n tap Multiply\n wait 1\n",
     "tap AdClose\n wait 1\n quit",
     {"quit", "kill", "background 60\n kill", "tap AdClose\n kill"},
     {{"coin", 450}}},
    Clip("the hub's stamina clip",
         std::string("set Stamina 0\n") + kQuietHub + "tap HomeForm/Stamina\n wait 0.4\n tap ForVideo/Watch\n",
         {{"Stamina", 1}}),
    Clip("the level select's stamina clip",
         std::string("set IdMap 1\n set Stamina 0\n") + kQuietHub +
             "tap Main/Fight\n until scene SelectMap\n wait 0.5\n tap Map1\n wait 0.3\n tap Fight\n wait 0.3\n"
             "tap ForVideo/Watch\n",
         {{"Stamina", 1}}),
    Clip("the online reward's clip",
         std::string("set CheckOnline1 1\n") + kQuietHub + "tap OnlineEntry\n wait 0.5\n tap Slot0/Double/Key\n",
         {{"coin", 2000}}),
    Clip("the daily bonus's clip",
         std::string(kNewDay) + "tap SevenDays/Window/Close\n wait 0.5\n tap DailyBonus/Double/Key\n",
         {{"coin", 2000}}),
    {"the first gift",
     "ads cards\n set Item3 5\n until tappable Start\n tap Start\n until scene TapToStart\n tap Start\n"
     "until tappable FirstGift/Window/Action/Claim\n",
     "tap FirstGift/Window/Action/Claim\n wait 1\n quit",
     {"quit", "kill"},
     {{"Item0", 1}, {"Item3", 1}, {"Item6", 1}}},
};

TEST(Leaving, EarlyKeepsWhatWaitingKeeps) {
    for (const Leaving& leaving : kLeavings) {
        SCOPED_TRACE(leaving.name);
        // Played once for each leaving and then compared with every early way: "the end screen"
        // has eight of those, and so takes nine plays.
        const Holdings waited = Play(leaving.before + leaving.waited);
        // A key that is not in the store counts as 0 here, so {"Star36", 0} holds whether the star
        // was stored as 0 or never written.
        for (const auto& [key, value] : leaving.expected)
            EXPECT_EQ(waited.contains(key) ? waited.at(key) : 0, value) << key;
        for (const char* early : leaving.leftEarly) {
            SCOPED_TRACE(early);
            const Holdings left = Play(leaving.before + early);
            // Compares all the held keys, not just the expected few, so a gain too many fails as
            // surely as a loss.
            EXPECT_EQ(left, waited) << "left " << Listed(left) << "\nwaited " << Listed(waited);
        }
    }
}

}  // namespace
