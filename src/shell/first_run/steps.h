#pragma once

// Landmarks of Profile::_countTutorial, which counts the first run from the gift to the second press on Fight.
namespace first_run {

inline constexpr int kFirstMapStep = 1;
inline constexpr int kLastMapStep = 9;  // the level select's fight button
inline constexpr int kBattle = 10;      // the battle's own steps count from here
inline constexpr int kBattleOver = 14;
inline constexpr int kBackInHub = 15;

}  // namespace first_run
