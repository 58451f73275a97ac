/*
 * Plays the whole campaign once and holds each battle to limits on attempts, lulls and length,
 * then flies single maps in new sessions to check how hard they are.
 */
#include "playtest/campaign.h"

#include <gmock/gmock.h>

#include <set>

#include "playtest/session.h"

using playtest::BattleReport;
using playtest::CampaignBattle;

namespace {

BattleReport Fly(int map, playtest::Options options, bool idle = false) {
    playtest::Session session(std::move(options));
    playtest::EnterBattle(session, map);
    const BattleReport report = playtest::FlyBattle(session, idle);
    EXPECT_THAT(session.errors, testing::IsEmpty());
    return report;
}

// True for 4, 9, 14 and so on up to 89, and for 90; 94 fits the pattern but lies past the limit.
bool HasBoss(int map) { return map == 90 || (map < 90 && map % 5 == 4); }

TEST(Campaign, IsWonOnItsOwnPayButNotByAFingerHeldStill) {
    std::vector<CampaignBattle> battles;
    {
        playtest::Session session;
        playtest::PlayCampaign(session, [&](const CampaignBattle& battle) { battles.push_back(battle); });
        EXPECT_THAT(session.errors, testing::IsEmpty());
    }
    EXPECT_LE(battles.size(), 180u);

    std::set<int> won;
    for (const CampaignBattle& battle : battles) {
        SCOPED_TRACE(battle.Json());
        const int map = battle.report.map;
        EXPECT_LE(battle.attempt, 4);
        EXPECT_LE(battle.report.longestLull, 3);
        // From map 19 on, each boss is fought again with the same loadout but an idle player, who
        // must lose.
        if (battle.attempt == 1 && map >= 19 && HasBoss(map)) {
            EXPECT_EQ(Fly(map, {.settings = battle.loadout}, true).result, "loss");
        }
        // The limits on length below hold for wins only.
        if (battle.report.result != "win") continue;
        won.insert(map);
        EXPECT_GE(battle.report.seconds, 40);
        EXPECT_LE(battle.report.seconds, map == 90 ? 360 : HasBoss(map) ? 240 : 150);
    }
    // A set, so a map won twice counts once.
    EXPECT_EQ(won.size(), 109u);
}

TEST(Campaign, StartsWithoutUpgradesButComesToNeedThem) {
    // Seeds 1 to 10 are fixed, so each run counts the same ten battles.
    const auto winsOfTen = [](int map) {
        int wins = 0;
        for (std::uint64_t seed = 1; seed <= 10; ++seed) wins += Fly(map, {.seed = seed}).result == "win";
        return wins;
    };
    for (int map = 0; map <= 4; ++map) EXPECT_GE(winsOfTen(map), 9) << "map " << map;
    EXPECT_EQ(winsOfTen(29), 0);
}

}  // namespace
