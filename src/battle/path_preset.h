#pragma once

class EnemyBase;
struct EnemySlot;

// The movements that a slot can name by number; docs/content.md describes them.
struct PathPreset {
    static constexpr int kRows = 25;

    enum class Move { line, turn, accelerate, follow, aim, roam, zigzag, stop };

    struct Row {
        float FirstHeading(const EnemySlot& slot) const;

        Move move;
        float degrees = 0;  // of the turn, or of the zigzag's swing
        float seconds = 0;  // that the turn takes, or until the unit slows or stops
        float heading = 0;  // in place of the slot's, unless 0
    };

    static const Row* Find(int number);  // null outside 1 to kRows

    // Sets the unit off with the slot's values. A number outside 1 to kRows leaves the unit as it is.
    // `targetSpeed` is what the accelerating preset heads for.
    static void Apply(const EnemySlot& slot, float targetSpeed, EnemyBase& unit);
};
