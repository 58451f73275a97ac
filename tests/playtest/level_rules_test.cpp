/*
 * Hands BrokenLevelRules small hand-built maps and matches the complaints it answers as text.
 * Faults fills the map up to five waves with a slot that passes, so that a complaint comes from
 * the slots under test. One test demands silence; the others look for one complaint among those
 * returned, and so tolerate further ones.
 */
#include "playtest/level_rules.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::HasSubstr;

namespace {

const EnemySlot kSound{._idPath = 1, ._pos = {0, 8, 0}, ._speed = 3};
const EnemySlot kBoss{._id = 30, ._pos = {0, 9, 0}};

// Five waves, of which the last ones are given.
std::vector<std::string> Faults(const std::vector<std::vector<EnemySlot>>& last, int map = 0) {
    // The size is unsigned, so more than five given waves would wrap round to a huge count. One
    // given wave gets four fillers and becomes wave 5.
    std::vector<Wave> waves(5 - last.size(), Wave{{MiniWave{{kSound}}}});
    for (const auto& slots : last) waves.push_back({{MiniWave{slots}}});
    // Id 29 alone is reported as absent from the pools; the "in no pool" case depends on it.
    return playtest::BrokenLevelRules(map, waves, [](const EnemySlot& slot) { return slot._id != 29; });
}

TEST(LevelRules, PassATurnThatStartsOutsideThePlayArea) {
    EXPECT_THAT(Faults({{{._idPath = 4, ._pos = {3, 12, 0}, ._timeAngles = 2, ._speed = 3}}, {kBoss}}),
                testing::IsEmpty());
}

TEST(LevelRules, CatchGroupsThatWouldSpoilOrHangABattle) {
    const std::pair<EnemySlot, const char*> cases[] = {
        {{._idPath = 26, ._pos = {0, 8, 0}, ._speed = 3}, "no path"},
        {{._id = 29, ._pos = {0, 8, 0}, ._speed = 3}, "in no pool"},
        {{._pos = {0, 10.5f, 0}, ._speed = 3}, "as soon as it appears"},
        {{._pos = {5, 8, 0}, ._speed = 3}, "before it is seen"},
        {{._pos = {0, -8, 0}, ._firstAngles = 180, ._speed = 3}, "ship's half"},
        {{._pos = {0, 8, 0}, ._speed = 0}, "neither leave nor be hit"},
        {{._pos = {3, 8, 0}, ._firstAngles = 10, ._speed = 2}, "out of sight"},
        {{._idPath = 25, ._pos = {3.2f, 8, 0}, ._speed = 4}, "stop out of reach"},  // only at the edge of its spread
        {{._count = 2, ._id = 30}, "must be 1"},
        {{._id = 1001}, "other kind of map"},
    };
    for (const auto& [slot, complaint] : cases) EXPECT_THAT(Faults({{slot}}), Contains(HasSubstr(complaint)));
}

TEST(LevelRules, CatchMapsOfTheWrongShape) {
    EXPECT_THAT(playtest::BrokenLevelRules(0, {}, {}), Contains(HasSubstr("too few waves")));
    EXPECT_THAT(Faults({std::vector<EnemySlot>{}}), Contains("wave 5 ends empty"));
    EXPECT_THAT(Faults({{kBoss}, {kBoss}}), Contains("wave 5 brings a boss a second time"));
    // Wave 4 is kSound here. The first test passes with a bossless wave 4 on map 0, so it is map
    // 90 that calls for the boss.
    EXPECT_THAT(Faults({{kSound}, {kBoss}}, 90), Contains("wave 4 needs a boss to end it"));
}

}  // namespace
