/*
 * Flies single battles in new sessions to show that the seed decides the course of a battle and
 * that the early maps can be won from the start.
 */
#include "playtest/battle.h"

#include <gtest/gtest.h>

#include "playtest/session.h"

namespace {

playtest::BattleReport Fly(int map, int ship, std::uint64_t seed) {
    playtest::Session session({.seed = seed});
    session.prefs().SetInt("IdPlayer", ship);
    playtest::EnterBattle(session, map);
    const playtest::BattleReport report = playtest::FlyBattle(session);
    EXPECT_TRUE(session.errors.empty());
    return report;
}

TEST(Battles, OneSeedGivesOneBattle) {
    const std::uint64_t hash = Fly(1, 0, 7).hash;
    EXPECT_EQ(Fly(1, 0, 7).hash, hash);
    EXPECT_NE(Fly(1, 0, 8).hash, hash);
}

// Twelve battles, three ships on four maps, all with seed 1.
TEST(Battles, TheFirstMapsCanBeWonWithoutUpgrades) {
    for (int ship = 0; ship < 3; ++ship)
        for (int map = 0; map < 4; ++map)
            EXPECT_EQ(Fly(map, ship, 1).result, "win") << "ship " << ship << ", map " << map;
}

}  // namespace
