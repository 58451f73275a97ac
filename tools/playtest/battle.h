#pragma once

#include <cstdint>
#include <string>

namespace playtest {

class Session;

struct BattleReport {
    std::string Json() const;

    int map = 0;
    std::string result;  // "win", "loss" or "stuck"
    double seconds = 0;  // of real time, up to the outcome
    int score = 0;
    int stars = 0;
    float health = 0;  // the share that is left
    int kills = 0;
    int enemies = 0;
    int peakObjects = 0;
    double longestLull = 0;  // seconds with no enemy on the screen
    std::uint64_t hash = 0;  // of the course of the battle: equal for equal battles
};

// Goes straight to the start of a map, past the first run and without paying stamina.
void EnterBattle(Session& session, int map);

// The running battle ends with that many silver boxes: none drops from now on.
void SettleBoxes(int count);

// Plays the battle that has just been loaded until its end screen, with a picture every 5 s if the session takes any.
BattleReport FlyBattle(Session& session, bool idle = false);

}  // namespace playtest
