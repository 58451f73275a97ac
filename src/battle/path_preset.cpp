/*
 * Turns a slot's path number into one movement call on a unit. The table holds what sets the paths
 * apart, and the slot supplies the stats, the first angle and the delay before a turn. Apply finds
 * the row, settles the first heading and calls the EnemyBase method that fits the row's move.
 */
#include "battle/path_preset.h"

#include "battle/level_data.h"
#include "enemies/enemy_base.h"
#include "enemies/hostile.h"

using namespace engine;

namespace {

using Move = PathPreset::Move;
using Row = PathPreset::Row;

constexpr EaseType kTurnEase = EaseType::easeInOutQuad;

// Row n sits at index n - 1 and slots refer to rows by number, so moving or inserting one changes
// the path of existing groups. New rows belong at the end, with kRows raised to match.
constexpr std::array<Row, PathPreset::kRows> kPresets{{
    {Move::line},               // 1
    {Move::turn, -30, 1},       // 2
    {Move::turn, 30, 1},        // 3
    {Move::turn, -90, 1.25f},   // 4
    {Move::turn, 90, 1.25f},    // 5
    {Move::turn, -130, 1.75f},  // 6
    {Move::turn, 130, 1.75f},   // 7
    {Move::turn, -180, 2},      // 8
    {Move::turn, 180, 2},       // 9
    {Move::accelerate},         // 10
    {Move::follow},             // 11
    {Move::aim},                // 12
    {Move::line, 0, 0, 210},    // 13
    {Move::turn, 30, 1, 120},   // 14
    {Move::roam, 0, 0.25f},     // 15
    {Move::roam, 0, 0.5f},      // 16
    {Move::roam, 0, 0.75f},     // 17
    {Move::roam, 0, 1},         // 18
    {Move::turn, 360, 2},       // 19
    {Move::zigzag, 60},         // 20
    {Move::zigzag, 120},        // 21
    {Move::stop, 0, 0.25f},     // 22
    {Move::stop, 0, 0.5f},      // 23
    {Move::stop, 0, 0.75f},     // 24
    {Move::stop, 0, 1},         // 25
}};

}  // namespace

const Row* PathPreset::Find(int number) { return number >= 1 && number <= kRows ? &kPresets[number - 1] : nullptr; }

// A row's own heading wins: row 13 starts at 210 whatever the slot says. Row 1 has none, so the
// slot's angle is added to kStraightDown.
float Row::FirstHeading(const EnemySlot& slot) const {
    return heading != 0 ? heading : slot._firstAngles + kStraightDown;
}

void PathPreset::Apply(const EnemySlot& slot, float targetSpeed, EnemyBase& unit) {
    if (Find(slot._idPath) == nullptr) return;
    const Row& row = *Find(slot._idPath);
    // The values are matched by position and several share a type, so two swapped ones could
    // compile unnoticed.
    const EnemyStats stats{slot._coin, slot._score, slot._speed, slot._id, slot._pos, slot._hp, slot._damge};
    const float heading = row.FirstHeading(slot);
    switch (row.move) {
        case Move::line: return unit.Init(stats, heading);
        case Move::turn:
            // The turn ends at an absolute heading: row 14 starts at 120 and turns by 30, so it
            // ends at 150, one second after the turn begins.
            return unit.Init(stats, heading, {kTurnEase, slot._timeAngles, heading + row.degrees, row.seconds});
        case Move::accelerate: return unit.InitSpeed(stats, targetSpeed, heading);
        case Move::follow: return unit.Follow(stats, heading);
        case Move::aim: return unit.LookPlayer(stats, heading);
        case Move::roam: return unit.RandomPos(stats, heading, row.seconds);
        case Move::zigzag: return unit.Zigzag(stats, heading, slot._timeAngles, row.degrees);
        case Move::stop: return unit.OneTarget(stats, heading, row.seconds);
    }
}
