/*
 * Turns a piece of equipment or a stat into preference keys and reads or writes the player's
 * progress under them. Nothing is cached here, so each question goes to the store anew. The tables
 * hold the key names and limits, and the enums index them.
 */
#include "hangar/equipment.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/services.h"

using namespace engine;

namespace {

// Rows follow the order of Gear, whose value is the index.
constexpr struct {
    const char* unlockKey;
    const char* packPrefix;
    const char* packSuffix;
    int firstWithPack, lastWithPack;
} kGear[] = {
    {"UnlockPlayer", "player", "", 2, 5},
    {"UnlockMinigun", "minigun", "v1", 2, 8},
    {"UnlockSidekick", "sidekick", "", 1, 7},
};

// Rows follow the order of Stat.
constexpr struct {
    const char* levelKey;
    int maxLevel;
} kStats[] = {{"Attack", 20}, {"Health", 20}, {"Ultimate", 20}, {"AttackMinigun", 9}, {"AttackSidekick", 20}};

constexpr std::pair<Equipment, VideoUnlock> kVideoUnlocks[] = {
    {{Gear::ship, 1}, {"CountVideoUnlockPlayer1", 20}},     {{Gear::wingGun, 2}, {"CountVideoUnlockMinigun", 7}},
    {{Gear::wingGun, 3}, {"CountVideoUnlockMinigun3", 10}}, {{Gear::wingGun, 4}, {"CountVideoUnlockMinigun4", 20}},
    {{Gear::wingGun, 5}, {"CountVideoUnlockMinigun5", 15}},
};

// The id goes straight after the prefix, so ship 1 is kept under "UnlockPlayer1". Changing a
// prefix would lose what players already own.
std::string UnlockKey(Equipment item) { return Format("{}{}", kGear[static_cast<int>(item.gear)].unlockKey, item.id); }

std::string LevelKey(Stat stat, int id) { return Format("{}{}", kStats[static_cast<int>(stat)].levelKey, id); }

}  // namespace

bool Equipment::owned() const { return Prefs().GetInt(UnlockKey(*this)) >= 1; }

void Equipment::Unlock() const { Prefs().SetInt(UnlockKey(*this), 1); }

bool Equipment::soldForCoins() const {
    return *this == Equipment{Gear::ship, 1} || *this == Equipment{Gear::wingGun, 4};
}

std::optional<VideoUnlock> Equipment::videoUnlock() const {
    for (const auto& [item, unlock] : kVideoUnlocks)
        if (item == *this) return unlock;
    return std::nullopt;
}

void Equipment::CountVideo() const {
    const auto unlock = videoUnlock();
    // Wing gun 2 is unlocked when its counter reaches 7. A counter already past the goal unlocks
    // too, and an item without a video offer counts nothing.
    if (unlock && Prefs().AddInt(unlock->counterKey, 1) >= unlock->videos) Unlock();
}

std::string Equipment::pack() const {
    const auto& kind = kGear[static_cast<int>(gear)];
    if (id < kind.firstWithPack || id > kind.lastWithPack) return {};
    // Wing gun 3 gives "minigun3v1", while wing gun 1 lies below its range and gives an empty
    // string. The result has to match an id in the pack table of packs.cpp.
    return Format("{}{}{}", kind.packPrefix, id, kind.packSuffix);
}

int MaxLevel(Stat stat) { return kStats[static_cast<int>(stat)].maxLevel; }

int LevelOf(Stat stat, int id) { return std::clamp(Prefs().GetInt(LevelKey(stat, id)), 0, MaxLevel(stat)); }

// Counts from the clamped level, so a negative stored value is raised to 1.
void RaiseLevel(Stat stat, int id) { Prefs().SetInt(LevelKey(stat, id), LevelOf(stat, id) + 1); }
