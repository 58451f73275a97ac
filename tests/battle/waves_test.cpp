/*
 * Checks how a battle turns its wave data into units: what a slot stands for, how path presets
 * steer a unit, when waves spawn, and how kills lead to boxes, bosses, a win or a loss. The preset
 * tests bypass the waves and apply a preset directly to a pooled enemy; the wave tests pass their
 * waves to Begin and then kill units or let time pass. Progress is read from the battle's
 * counters, its list of live units and the stored highest map.
 */
#include <set>

#include "battle/my_pool.h"
#include "battle/path_preset.h"
#include "enemies/bosses/boss.h"
#include "support/battle_test.h"

using namespace engine;

namespace {

// The id alone decides what a slot spawns: 30 is the first boss, 99 still a boss and 100 an
// ordinary enemy. Ids 1005 and 1025 share the template Stone5, yet 1025 is a single piece. A
// negative count gives no pieces, not a negative number.
TEST(Slots, NameTheirTemplatesAndCountTheirPieces) {
    EXPECT_EQ(EnemySlot{._id = 30}.BossTemplate().str(), "Boss1");
    EXPECT_EQ(EnemySlot{._id = 99}.kind(), EnemySlot::Kind::boss);
    EXPECT_EQ(EnemySlot{._id = 100}.kind(), EnemySlot::Kind::ordinary);
    EXPECT_EQ(EnemySlot{._id = 1005}.MeteorTemplate().str(), "Stone5");
    EXPECT_EQ(EnemySlot{._id = 1025}.MeteorTemplate().str(), "Stone5");
    EXPECT_EQ((EnemySlot{._count = 2, ._id = 1002}.PieceCount()), 14);
    EXPECT_EQ(EnemySlot{._id = 1025}.PieceCount(), 1);
    EXPECT_EQ(EnemySlot{._count = -3}.PieceCount(), 0);
}

class Presets : public BattleTest {
protected:
    static constexpr float kTurnAfter = 0.4f;

    void SetUp() override { Begin(0); }

    // Heads along 190 unless the preset says otherwise.
    EnemyBase& Launch(int preset, float speed = 0) {
        // The huge health keeps the unit alive through the long waits of these tests. The default
        // speed of 0 keeps it in place, so that only its heading changes.
        const EnemySlot slot{._idPath = preset,
                             ._hp = 1e6f,
                             ._pos = {3, 9, 0},
                             ._firstAngles = 10,
                             ._timeAngles = kTurnAfter,
                             ._speed = speed};
        auto& unit = MyPool::Create("enemy", battle().NameEnemy.at(0)).Get<EnemyBase>();
        PathPreset::Apply(slot, 2, unit);
        return unit;
    }
};

TEST_F(Presets, TurnByTheirAngleInTheirTime) {
    // `to` is not wrapped, so it also tells the direction: 190 to 10 and 190 to 370 end at the
    // same heading but turn opposite ways. Their midpoints, 100 and 280, tell them apart, and 190
    // to 550 is a full turn.
    struct Case {
        int preset;
        float from, to, seconds;
    };
    for (const auto [preset, from, to, seconds] : std::initializer_list<Case>{{1, 190, 190, 1},
                                                                              {2, 190, 160, 1},
                                                                              {3, 190, 220, 1},
                                                                              {4, 190, 100, 1.25f},
                                                                              {5, 190, 280, 1.25f},
                                                                              {6, 190, 60, 1.75f},
                                                                              {7, 190, 320, 1.75f},
                                                                              {8, 190, 10, 2},
                                                                              {9, 190, 370, 2},
                                                                              {13, 210, 210, 1},
                                                                              {14, 120, 150, 1},
                                                                              {19, 190, 550, 2}}) {
        SCOPED_TRACE(preset);
        const Object& unit = Launch(preset).object();
        Wait(kTurnAfter);
        EXPECT_NEAR(unit.heading(), from, 0.5);
        Wait(seconds / 2);
        // The allowance grows with the turn because a frame more or less then costs more degrees.
        // A full turn in 2 s makes 3.6 degrees a frame and is allowed 0.5 + 360 * 0.04 = 14.9.
        EXPECT_NEAR(unit.heading(), WrapDegrees((from + to) / 2), 0.5 + std::abs(to - from) * 0.04);
        // This runs half a turn's time past the end, so it also shows that the unit stops turning
        // at its final heading.
        Wait(seconds);
        EXPECT_NEAR(unit.heading(), WrapDegrees(to), 0.01);
    }
}

TEST_F(Presets, RoamOrStopAfterTheirEntry) {
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        // Presets 15 to 18 roam and 22 to 25 stop, with entries of 0.25, 0.5, 0.75 and 1 s. Each
        // pair is looked at 0.04 s before and 0.04 s after its moment. A roamer enters at 10
        // whatever its slot says and then falls back to the slot's speed of 1.
        EnemyBase& roamer = Launch(15 + step, 1);
        EnemyBase& stopper = Launch(22 + step, 1);
        Wait(0.25 * (step + 1) - 0.04);
        EXPECT_EQ(stopper.speed, 1);
        EXPECT_TRUE(roamer.speed == 10 || roamer.object().position().y < 5.1f);  // it may arrive early
        Wait(0.08);
        EXPECT_EQ(stopper.speed, 0);
        EXPECT_EQ(roamer.speed, 1);
    }
}

TEST_F(Presets, AccelerateAimFollowAndZigzag) {
    EnemyBase& accelerating = Launch(10);
    const Object& following = Launch(11).object();
    const Object& aiming = Launch(12).object();
    const Object& narrow = Launch(20).object();
    const Object& wide = Launch(21).object();
    // The units stand still at one common place, so this heading holds for both. The aiming one
    // has it from the start, the following one only after its delay.
    const float towardsShip = HeadingOf(ship().object().position() - aiming.position());
    EXPECT_NEAR(aiming.heading(), towardsShip, 0.01);
    EXPECT_NEAR(following.heading(), 190, 0.01);

    Wait(1 + kTurnAfter + 0.1);
    EXPECT_EQ(accelerating.speed, 2);
    EXPECT_NEAR(following.heading(), towardsShip, 1);
    // The zigzags have swung by 60 and 120 degrees from 190.
    EXPECT_NEAR(narrow.heading(), 130, 0.01);
    EXPECT_NEAR(wide.heading(), 70, 0.01);
    // Preset 26 ignores the slot's place and starts at the origin.
    EXPECT_EQ(Launch(26).object().position(), Vec3(0));
}

using Waves = BattleTest;

TEST_F(Waves, SpawnOnTheirDelays) {
    Begin(0, {{.listMiniWave = {{{Sitters(3, 0.5f)}, 1}, {{Sitters(1)}, 3}}, ._timeDelay = 2}});
    const double start = Time::now();
    int listed = 0;
    // The wave waits 2 s and its first mini wave 1 s more, so its three units come at 3, 3.5 and 4
    // s. The second mini wave's 3 s count from the start of the first, not from its last unit,
    // hence 6 and not 7.
    for (const double due : {3.0, 3.5, 4.0, 6.0}) {
        AwaitListed(++listed);
        EXPECT_NEAR(Time::now() - start, due, 0.05);
    }
}

TEST_F(Waves, FollowOneAnotherAndTheLastWins) {
    Begin(0, {{.listMiniWave = {{{Sitters(1)}}, {{Sitters(1)}, 2}}}, WaveOf(Sitters(2))});
    // The total covers both waves from the start: 1 + 1 + 2, although a single unit at most has
    // been spawned.
    EXPECT_EQ(battle()._countEnemyAllMap, 4);
    Kill();
    EXPECT_EQ(battle()._idWave, 0);
    // The first of these two kills ends wave 0 and the second takes one of the two units of wave
    // 1, so the battle must not be won yet.
    Kill(2);
    EXPECT_EQ(battle()._idWave, 1);
    EXPECT_FALSE(battle()._checkWin);
    Kill();
    EXPECT_TRUE(battle()._checkWin);
    EXPECT_FALSE(ship().acceptAttack);
}

TEST_F(Waves, OnlyWinningTheHighestMapUnlocksAnother) {
    struct Case {
        int map, highest, after;
    };
    // In turn: winning the highest map opens the next; winning an older one changes nothing; 90 is
    // the last map and opens none; a bonus map, from 1000 up, leaves the progress alone.
    for (const auto [map, highest, after] : {Case{12, 12, 13}, {11, 12, 12}, {90, 90, 90}, {1000, 4, 4}}) {
        prefs().SetInt("IdMap", highest);
        Begin(map);
        battle().CheckWave();
        battle().CheckWave();  // a late report wins nothing more
        EXPECT_TRUE(battle()._checkWin);
        EXPECT_EQ(prefs().GetInt("IdMap"), after) << map;
    }
}

TEST_F(Waves, TheLastOnesEachDropAPlannedBox) {
    Begin(0, std::vector(6, WaveOf(Sitters(1))));
    battle()._idBox = {0, 1, 0};
    // Six units and three boxes: the first three kills drop nothing, and the last three take one
    // box each off the plan.
    for (const std::size_t left : {3, 3, 3, 2, 1, 0}) {
        Kill();
        EXPECT_EQ(battle()._idBox.size(), left);
    }
}

TEST_F(Waves, TheBoxPlanKeepsItsLimitsAndIsSilverOnTheFirstRun) {
    std::set<std::size_t> sizes;
    Begin(0);
    for (int round = 0; round < 200; ++round) {
        const bool firstRun = round >= 150;
        // Without this key the run counts as the first. It is deleted in each of the last 50
        // rounds, before DoStart draws up the plan.
        if (firstRun) prefs().DeleteKey("TimeOutGame");
        std::vector<int>& plan = battle()._idBox;
        plan.clear();
        battle().DoStart();
        sizes.insert(plan.size());
        // In the plan 1 is a golden box and 0 a silver one. A first run gets no golden box, but
        // may have five silver ones instead of four.
        EXPECT_LE(std::ranges::count(plan, 1), firstRun ? 0 : 2);
        EXPECT_LE(std::ranges::count(plan, 0), firstRun ? 5 : 4);
    }
    // Comparing the whole set demands that each length from 1 to 5 turns up in the 200 rounds and
    // that no other does, so an empty plan would fail too.
    EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2, 3, 4, 5}));
}

TEST_F(Waves, ABossComesAfterItsWarningAndTakesItsWaveWithIt) {
    Begin(0, {{.listMiniWave = {{{Sitters(2), Boss()}}, {{Sitters(4)}, 60}}}, WaveOf(Sitters(1))});
    // 2.9 s and 3.2 s lie on either side of the moment when the warning gives way to the boss and
    // its health bar.
    Wait(2.9);
    EXPECT_TRUE(Shown("BossWarning"));
    EXPECT_FALSE(Shown("BossBar"));
    Wait(0.3);
    EXPECT_FALSE(Shown("BossWarning"));
    EXPECT_TRUE(Shown("BossBar"));

    KillBoss();
    EXPECT_TRUE(battle().ListEnemy.empty());
    // The two sitters, the boss and also the four units that never spawned: 2 + 1 + 4. Without
    // those four the battle's count could not reach its total.
    EXPECT_EQ(battle()._countEnemyDie, 7);
    EXPECT_FALSE(Shown("BossBar"));
    // Longer than the 60 s delay of the dropped mini wave, so its four units would show up in the
    // list if it were still due.
    Wait(61);
    EXPECT_EQ(battle().ListEnemy.size(), 1u);  // the next wave has come, and the dropped mini wave has not
}

TEST_F(Waves, ABossKilledAfterTheShipIsStillALoss) {
    Begin(0, {WaveOf(Boss())});
    AwaitBoss();
    KillShip();
    KillBoss();
    AwaitEndScreen();
    EXPECT_TRUE(Shown("Lost"));
    EXPECT_FALSE(Shown("Won"));
    // A loss must neither unlock the next map nor store a star, even though the last wave is
    // finished.
    EXPECT_EQ(prefs().GetInt("IdMap"), 0);
    EXPECT_EQ(prefs().GetInt("Star0"), 0);
}

TEST_F(Waves, TheBombHitsEveryListedUnitOnce) {
    // The bomb takes 200, so 500 leaves 300, and a second hit would leave 100. The tough unit
    // comes after two that die, so their leaving the list during the bomb must not cause it to be
    // skipped or hit twice.
    EnemySlot tough = Sitters(1);
    tough._hp = 500;
    Begin(0, {{.listMiniWave = {{{Sitters(2), tough}}}}});
    AwaitListed(3);
    battle().CreateBom();
    ASSERT_EQ(battle().ListEnemy.size(), 1u);
    EXPECT_EQ(battle().ListEnemy[0]->hp, 300);
}

}  // namespace
