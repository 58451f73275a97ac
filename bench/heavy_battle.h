#pragma once

#include "playtest/session.h"

// The campaign's maps, then the bonus maps.
std::vector<int> AllMaps();
// The dearest to run, as the benchmark EveryMap finds it.
inline constexpr int kBusiestMap = 1017;

// A profile with the loadout that is dearest to run: Thunder with two rocket guns and cluster shells. The ship's attack
// stays at its lowest, so that the enemies live to fire.
playtest::Options HeavyLoadout(bool escortsUpgraded = true);

// Lets the autopilot fly the battle that has just been loaded, unharmed and in super mode throughout, until it is
// decided or three minutes are over. The two calls come just before and after each frame of the game.
void FlyInSuperMode(playtest::Session& session, const std::function<void()>& before,
                    const std::function<void()>& after);
