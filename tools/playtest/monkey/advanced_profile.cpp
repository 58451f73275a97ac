/*
 * Fills a profile with the keys of a player far into the game, drawn from the session's seed.
 * Every value goes through `offer`, which writes only missing keys and returns what is then
 * stored, so later steps build on the profile's real content. The order matters: the loadout
 * unlocks what it equips before the general unlock keys are drawn.
 */
#include "playtest/monkey/advanced_profile.h"

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using engine::Format;

// Both ends are included; `draw` adds 1 because the random stream leaves out its upper end.
struct Range {
    const char* key;
    int least, most;
};

constexpr Range kSingles[] = {
    {"Stamina", 0, 12},   {"CountSpin", 0, 3}, {"NormalBox", 0, 2},        {"EpicBox", 0, 2},
    {"Login7Days", 0, 8}, {"IdBonus", 0, 20},  {"ScoreOnCrossBar", 0, 29},
};

// Keys that end in a number from `first` to `last`.
struct Family {
    Range range;
    int first, last;
};

constexpr Family kFamilies[] = {
    {{"Item", 0, 3}, 0, 6},           {{"UnlockPlayer", 0, 1}, 1, 5},  {{"UnlockMinigun", 0, 1}, 2, 8},
    {{"UnlockSidekick", 0, 1}, 1, 7}, {{"Attack", 8, 20}, 0, 5},       {{"Health", 8, 20}, 0, 5},
    {{"Ultimate", 0, 20}, 0, 5},      {{"AttackMinigun", 0, 9}, 1, 8}, {{"AttackSidekick", 0, 20}, 1, 7},
};

constexpr struct {
    Range slot;
    const char* unlockKey;
} kLoadout[] = {
    {{"IdPlayer", 0, 5}, "UnlockPlayer"},
    {{"IdMinigunLeft", 1, 8}, "UnlockMinigun"},
    {{"IdMinigunRight", 1, 8}, "UnlockMinigun"},
    {{"IdSidekick", 1, 7}, "UnlockSidekick"},
};

// The last stays just below the largest 32-bit int, 2,147,483,647, with room for gains of up to
// 483,647.
constexpr int kWallets[] = {0, 2'000, 50'000, 1'000'000, 2'147'000'000};

}  // namespace

void SetUpAdvancedProfile(Session& session) {
    platform::Preferences& prefs = session.prefs();
    engine::RandomStream chance(session.options().seed);
    const auto draw = [&](const Range& range) { return chance.Int(range.least, range.most + 1); };
    // The value is drawn before the call even if the key exists, so stored keys do not shift the
    // draws that follow.
    const auto offer = [&](const std::string& key, int value) {
        if (!prefs.HasKey(key)) prefs.SetInt(key, value);
        return prefs.GetInt(key);
    };

    if (!prefs.HasKey("TimeOutGame")) prefs.SetString("TimeOutGame", session.platform().clock.Stamp());
    offer("coin", kWallets[chance.Int(0, std::size(kWallets))]);
    for (const Range& single : kSingles) offer(single.key, draw(single));
    // The inner offer yields the item in the slot: if IdSidekick is 4, UnlockSidekick4 is set to
    // 1. The next loop may draw 0 for that key, but by then it exists and is kept.
    for (const auto& [slot, unlockKey] : kLoadout) offer(Format("{}{}", unlockKey, offer(slot.key, draw(slot))), 1);
    for (const auto& [range, first, last] : kFamilies)
        for (int number = first; number <= last; ++number) offer(Format("{}{}", range.key, number), draw(range));

    // The level select opens on the last world reached, so ten seeds in a row fight in all ten.
    constexpr int kWorlds = GameManager::kLastMap / GameManager::kMapsPerWorld + 1;
    const int world = static_cast<int>(session.options().seed % kWorlds);
    // Adds 5 to 9 to the first map of the world. With ten maps to a world, seed 23 gives world 3
    // and a map from 35 to 39. The last world is cut off at kLastMap.
    const int map = std::min(world * GameManager::kMapsPerWorld + chance.Int(5, 10), GameManager::kLastMap);
    int stars = 0;
    // Each map below `map` has kStars keys in a row. The first is always offered, as the map
    // counts as won, and the others about half the time.
    for (int star = 0; star < map * GameManager::kStars; ++star)
        if (star % GameManager::kStars == 0 || chance.Int(0, 2) == 0) stars += offer(Format("Star{}", star), 1) == 1;
    offer("IdMap", map);
    offer("CountStar", stars);
}

}  // namespace playtest
