/*
 * Plays a tour of the whole game on a profile or a clock that is wrong, and expects neither an
 * exception nor a logged error. One test first records which preference keys the game touches,
 * then sets them to a value of the wrong type or range before touring. The other tours once,
 * relaunches a year away, and tours again on the same profile.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "faults/soak.h"
#include "playtest/battle.h"
#include "playtest/monkey/advanced_profile.h"
#include "playtest/monkey/monkey.h"
#include "playtest/session.h"

namespace {

using platform::Preferences;
using playtest::Session;
using Keys = std::set<std::string, std::less<>>;

// In seconds: 31,536,000.
constexpr double kYear = 365 * 24 * 3600;
constexpr int kTapsPerPanel = 8;

enum class Battle { begun, flown };

// From the launch to the hub, through each of its panels, and into a battle.
void Tour(Session& game, Battle battle = Battle::flown) {
    playtest::Monkey monkey(game);
    monkey.GoHome();
    // The targets are asked for once, on the hub, so each round has to end there again for the
    // next point to be worth pressing.
    for (const auto& entry : monkey.Targets()) {
        game.Press(entry.point);
        game.Release();
        game.Wait(0.3);
        // A tap may start another scene or quit the game, and either ends the round early.
        for (int tap = 0; tap < kTapsPerPanel && game.InScene("Menu") && !game.app().hasQuit(); ++tap)
            monkey.TapSomeButton();
        monkey.GoHome();
    }

    monkey.GoToBattle();
    if (battle == Battle::flown)
        playtest::FlyBattle(game);
    else
        game.Wait(6);
    for (int tap = 0; tap < kTapsPerPanel; ++tap) monkey.TapSomeButton();
    monkey.GoHome();
    game.Background(60);
    game.Quit();
}

struct KeyRecorder : Preferences {
    // The hook is const, hence the mutable set.
    void OnRead(std::string_view key) const override {
        if (!keys.contains(key)) keys.emplace(key);
    }
    void OnChanged(std::string_view key) override { OnRead(key); }

    mutable Keys keys;
};

// Asking the game itself keeps the list whole as keys are added.
Keys KeysOfTheGame() {
    Session game;
    // The first store lives on in this variable, so whatever points at it before the relaunch
    // stays valid.
    const auto first = std::exchange(game.platform().preferences, std::make_unique<KeyRecorder>());
    game.Relaunch();
    playtest::SetUpAdvancedProfile(game);
    Tour(game);
    return static_cast<KeyRecorder&>(game.prefs()).keys;
}

void ExpectToSurvive(const Keys& keys, const Preferences::Value& value, int seed, Battle battle) {
    Session game({.seed = static_cast<std::uint64_t>(seed)});
    // The bad value goes in before the advanced profile, so a key that the setup writes itself
    // ends with the setup's value.
    for (const std::string& key : keys) game.prefs().Set(key, value);
    playtest::SetUpAdvancedProfile(game);
    EXPECT_NO_THROW(Tour(game, battle));
    EXPECT_EQ(game.errors, std::vector<std::string>());
}

struct BadValue {
    const char* name;
    Preferences::Value value;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes.
void PrintTo(const BadValue& bad, std::ostream* out) { *out << bad.name; }

class BadValues : public testing::TestWithParam<BadValue> {};

TEST_P(BadValues, LeaveTheGamePlayable) {
    const Keys keys = KeysOfTheGame();
    ExpectToSurvive(keys, GetParam().value, 1, Battle::flown);
    if (!Soaking()) return;
    // A soak also spoils one key at a time, with seeds from 1 upwards, so that one key's trouble
    // cannot hide another's.
    for (int seed = 0; const std::string& key : keys) {
        SCOPED_TRACE(key);
        ExpectToSurvive({key}, GetParam().value, ++seed, Battle::begun);
    }
    std::cout << keys.size() << " keys in turn\n";
}

// Whatever a key's type, some of these are of another. The last two are the ends of what a stamp can say.
INSTANTIATE_TEST_SUITE_P(Faults, BadValues,
                         testing::Values(BadValue{"Negative", -7}, BadValue{"Least", INT_MIN},
                                         BadValue{"Huge", INT_MAX}, BadValue{"Real", 3e38f},
                                         BadValue{"Text", "%s{}[size=\xff"}, BadValue{"Past", "0001-01-01T00:00:00"},
                                         BadValue{"Future", "9999-12-31T23:59:59"}));

// The parameter is in years.
class WrongClock : public testing::TestWithParam<int> {};

TEST_P(WrongClock, LeavesTheGamePlayable) {
    Session game;
    playtest::SetUpAdvancedProfile(game);
    Tour(game);
    // The tour has quit the game, and the relaunch reads what it saved with the clock moved by
    // plus or minus one year.
    game.Relaunch(GetParam() * kYear);
    Tour(game);
    EXPECT_EQ(game.errors, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Faults, WrongClock, testing::Values(-1, 1));

}  // namespace
