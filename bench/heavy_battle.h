#pragma once

namespace playtest {
class Session;
}

// The map with the most objects in play, by the `peak_objects` of `playtest battle`.
inline constexpr int kBusiestMap = 88;

// A profile past the first run, with the fullest fire that a ship and its escorts have.
void EquipHeavily(playtest::Session& session);

// Before each frame of a battle: keeps the ship whole, at full power and in super mode.
void KeepShipSuper();
bool BattleIsOver();
