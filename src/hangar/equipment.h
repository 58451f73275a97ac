#pragma once

#include <array>
#include <optional>
#include <string>

// What the player can own and upgrade, and the ways to come by it. All of it is kept in the preference store.

enum class Gear { ship, wingGun, sidekick };
enum class Stat { attack, health, ultimate, wingGunAttack, sidekickAttack };

inline constexpr std::array kShipNames = {"Cruiser", "Hypersonic", "Thunder", "Alpha-Hawk", "Shock Wave", "Chimera"};

struct VideoUnlock {
    const char* counterKey;
    int videos;
};

// A ship (0 to 5), a wing gun (1 to 8) or a sidekick (1 to 7).
struct Equipment {
    static constexpr int kCoinUnlockPrice = 150000;

    Gear gear;
    int id;

    bool operator==(const Equipment&) const = default;

    bool owned() const;
    void Unlock() const;

    bool soldForCoins() const;
    std::optional<VideoUnlock> videoUnlock() const;
    void CountVideo() const;   // unlocks it with the last one
    std::string pack() const;  // the id of the pack that brings it; empty if there is none
};

int MaxLevel(Stat stat);
int LevelOf(Stat stat, int id);  // from 0 to MaxLevel, whatever is stored
void RaiseLevel(Stat stat, int id);
