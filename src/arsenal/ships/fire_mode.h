#pragma once

inline constexpr int kMaxPower = 6;
inline constexpr int kPowerLevels = kMaxPower + 1;
inline constexpr int kFireRows = kPowerLevels + 1;  // a fire table has a row for each power level, then super mode's

// What decides a ship's fire at one moment, in battle or on a hangar card.
struct FireMode {
    int power = 0;
    bool super = false;
    float attack = 0;

    int row() const { return super ? kPowerLevels : power; }
    // The entry of a table by power level; super mode takes the last.
    int levelIn(const auto& table) const { return super ? static_cast<int>(table.size()) - 1 : power; }
};
