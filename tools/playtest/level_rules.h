#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/level_data.h"

namespace playtest {

// Whether the battle's pools can make the slot's units.
using CanSpawn = std::function<bool(const EnemySlot&)>;

// What is wrong with the waves of a map, each fault in words.
std::vector<std::string> BrokenLevelRules(int map, const std::vector<Wave>& waves, const CanSpawn& canSpawn);

}  // namespace playtest
