#pragma once

class EnemyBase;
struct EnemySlot;

// The movements that a slot can name by number; docs/levels.md describes them.
struct PathPreset {
    static constexpr int kRows = 25;

    // Sets the unit off with the slot's values. A number outside 1 to kRows leaves the unit as it is.
    // `targetSpeed` is what the accelerating preset heads for.
    static void Apply(const EnemySlot& slot, float targetSpeed, EnemyBase& unit);
};
