/*
 * Spawns enemy units by name into the Arena battle, gives each a way of moving through one of its
 * start methods, and checks path, speed, guns, lasers and the bookkeeping when it dies or leaves.
 * The battle object is the shared state: a unit joins ListEnemy as frames run, and its end changes
 * _countE, _countEnemyDie and the score by different rules. Units are pooled, so several tests run
 * a second life to show that nothing of the first carries over. Headings are in degrees, with 180
 * straight down.
 */
#include <functional>

#include "battle/hud/combo.h"
#include "enemies/arena.h"
#include "enemies/guns/gun.h"

using namespace engine;

namespace {

// Speed 2 and health 20 are the base of the distances and hit counts expected below.
constexpr EnemyStats kStats{.score = 10, .speed = 2, .position = {0, 6, 0}, .hp = 20, .damage = 7};

EnemyStats At(float x, float y) {
    EnemyStats stats = kStats;
    stats.position = {x, y, 0};
    return stats;
}

// Enough health for the ship to outlast tests that run the guns for a long time.
constexpr float kEndlessHealth = 10000;

using Units = Arena;

struct PathCase {
    const char* name;
    std::function<void(EnemyBase&)> init;
    std::vector<std::pair<double, float>> headings;  // after each further stretch of seconds
};

// Turns ease in and out: in OneTurn a quarter of the time gives 2 * 0.25 * 0.25 = 0.125 of the 80
// degrees, so 180 becomes 170, and half the time gives 140. Zigzag starts its 60 degree swing
// after a second and takes 0.4, so 0.2 later it reads 210. AimedOnce waits 0 seconds first, since
// the aim replaces the given 180 at once.
const PathCase kPaths[] = {
    {"Line", [](EnemyBase& unit) { unit.Init(kStats, 170); }, {{2, 170}}},
    {"OneTurn",
     [](EnemyBase& unit) { unit.Init(kStats, 180, {.delay = 1, .heading = 100, .seconds = 2}); },
     {{1, 180}, {0.5, 170}, {0.5, 140}, {1, 100}, {0.5, 100}}},
    {"TwoTurns",
     [](EnemyBase& unit) {
         // The second delay runs from the end of the first turn: 150 is reached at 1.5 seconds,
         // held until 2, and 210 reached at 3.
         unit.Init(kStats, 180, {.delay = 0.5, .heading = 150, .seconds = 1},
                   {.delay = 0.5, .heading = 210, .seconds = 1});
     },
     {{1.5, 150}, {0.5, 150}, {0.5, 180}, {0.5, 210}}},
    {"Zigzag",
     [](EnemyBase& unit) { unit.Zigzag(kStats, 180, 0.4f, 60); },
     {{1, 180}, {0.2, 210}, {0.8, 240}, {0.5, 180}, {1, 240}}},
    {"AimedOnce", [](EnemyBase& unit) { unit.LookPlayer(At(0, -3), 180); }, {{0, 225}, {0.5, 225}}},
};

class Path : public Arena, public testing::WithParamInterface<PathCase> {};

TEST_P(Path, TurnsOnSchedule) {
    EnemyBase& unit = Spawn("E0");
    GetParam().init(unit);
    for (const auto& [seconds, heading] : GetParam().headings) {
        Wait(seconds);
        EXPECT_NEAR(unit.object().heading(), heading, 0.01) << "after " << seconds << " s more";
    }
}

INSTANTIATE_TEST_SUITE_P(, Path, testing::ValuesIn(kPaths), [](const auto& row) { return row.param.name; });

TEST_F(Units, SpeedRampsAndHoverersStop) {
    EnemyBase& ramp = Spawn("E0");
    ramp.InitSpeed(kStats, 5, 180);
    EnemyBase& hoverer = Spawn("E0");
    hoverer.OneTarget(kStats, 180, 0.5f);
    Wait(0.5);
    EXPECT_NEAR(ramp.speed, 3.5, 0.01);
    Wait(1);
    EXPECT_EQ(ramp.speed, 5);
    // Speed 2 for the given 0.5 seconds covers 1 unit; the later second must add nothing.
    EXPECT_NEAR(Length(hoverer.object().position() - kStats.position), 1, 0.01);
}

TEST_F(Units, RoamersDropInFastAndStayInTheUpperScreen) {
    EnemyBase& unit = Spawn("E0");
    unit.RandomPos(At(0, 9), 180, 1);
    Wait(0.2);
    // Falling from 9 to 7 in 0.2 seconds is a speed of 10, five times the unit's own, which is
    // back at 2 by the end.
    EXPECT_NEAR(unit.object().position().y, 7, 0.01);
    Wait(0.8);
    for (int second = 0; second < 30; ++second, Wait(1))
        EXPECT_TRUE((Rect{{-4, 1}, {4, 5}}.Contains(unit.object().position())));
    EXPECT_EQ(unit.speed, 2);
}

TEST_F(Units, AHomerStandsStillInAPauseAndThenRamsTheShip) {
    EnemyBase& unit = Spawn("E1");
    unit.Follow(At(-2, 0), 180);
    // A homer would normally turn toward the ship in this second, so an unchanged heading shows
    // that steering follows game time.
    Time::scale = 0;
    Wait(1);
    EXPECT_EQ(unit.object().heading(), 180);
    Time::scale = 1;
    Wait(4.5);
    EXPECT_LE(ship()._hp, 0);
}

TEST_F(Units, OnlyATurningUnitMayStartOutside) {
    Spawn("E0").Init(At(6.5f, 0), 180);
    EnemyBase& turning = Spawn("E0");
    turning.Init(At(6.5f, 0), 180, {.delay = 0.5, .heading = 200, .seconds = 0.5});
    // At 0.9 seconds the plain unit has gone, while the other is still inside its delay and turn,
    // which end at 1.0. By 1.1 it has left too. Leaving lowers _countE but is no kill.
    Wait(0.9);
    EXPECT_EQ(battle()._countE, kWaveSize - 1);
    Wait(0.2);
    EXPECT_EQ(battle()._countE, kWaveSize - 2);
    EXPECT_EQ(battle()._countEnemyDie, 0);
}

TEST_F(Units, AKillPaysOnce) {
    battle()._countItem = 1;
    // Ties both drops to the value that _countE holds once this unit is dead.
    battle()._idItem[0] = battle()._idEnemyCreateBox = kWaveSize - 1;
    battle()._createBox = true;
    battle()._idBox = {1, 0};
    EnemyBase& unit = Spawn("E0");
    unit.Init(kStats, 180);
    // The unit is not counted on to be in ListEnemy until a frame has run.
    Step();
    ASSERT_EQ(battle().ListEnemy.size(), 1u);

    // The second hit uses up the 20 health, so the third falls on a dead unit and must not pay,
    // count or drop again.
    for (int hits = 0; hits < 3; ++hits) unit.hit(10);
    EXPECT_EQ(battle()._score, 2 + 10 * 2);  // a point a hit, and the kill times the combo
    EXPECT_EQ(battle()._countEnemyDie, 1);
    EXPECT_EQ(battle()._countE, kWaveSize - 1);
    EXPECT_TRUE(battle().ListEnemy.empty());
    EXPECT_EQ(Out("ItemPower").size() + Out("ItemPowerMax").size(), 1u);
    EXPECT_EQ(Out("BoxGolden").size(), 1u);
    EXPECT_EQ(battle()._idBox, std::vector{0});
}

TEST_F(Units, MinionsAndTheLastMapsUnitsLeaveTheListButNotTheWave) {
    // The minion goes first: if its object is reused for the second unit, a leftover flag would
    // show as a missing kill. The kill count runs on across both rounds, hence 0 and then 1.
    for (const bool minion : {true, false}) {
        GameManager::_idMap = minion ? 0 : GameManager::kLastMap;
        EnemyBase& unit = Spawn("E0");
        unit.Init(kStats, 180);
        if (minion) unit._checkUltimateBoss6 = true;
        Step();
        unit.hit(20);
        EXPECT_TRUE(battle().ListEnemy.empty());
        EXPECT_EQ(battle()._countE, kWaveSize);
        EXPECT_EQ(battle()._countEnemyDie, minion ? 0 : 1);
    }
}

TEST_F(Units, ANewLifeInheritsNoTurnAndNoRoamingCall) {
    EnemyBase& unit = Spawn("E0");
    unit.Init(kStats, 180, {.heading = 90, .seconds = 2});
    Wait(0.1);
    unit.des(false);
    // Relies on the pool handing back the unit just released, so this roaming start lands on the
    // same object.
    Spawn("E0").RandomPos(kStats, 180, 1);
    unit.des(false);
    // Without the same object again, the checks below would prove nothing about leftovers.
    ASSERT_EQ(&Spawn("E0"), &unit);
    unit.OneTarget(kStats, 180, 0.25f);
    const float heading = unit.object().heading();
    // Long enough for the old two-second turn or a pending roaming call to show as a changed
    // heading or speed.
    Wait(2);
    EXPECT_EQ(unit.object().heading(), heading);
    EXPECT_EQ(unit.speed, 0);
}

TEST_F(Units, LockOnPointsAreFoundOnlyWithinTheirList) {
    EnemyBase& bulwark = Spawn("E13");
    for (int point = 0; point < 4; ++point) EXPECT_NE(bulwark.GetPosition(point), nullptr) << point;
    for (const int outside : {-1, 4}) EXPECT_EQ(bulwark.GetPosition(outside), nullptr) << outside;
}

TEST_F(Units, MountsTakeTurnsAndLateGunsWaitInEveryLife) {
    ship()._hp = kEndlessHealth;
    for (int life = 0; life < 2; ++life) {
        EnemyBase& ark = Spawn("E24");
        EnemyBase& ballista = Spawn("E22");
        for (EnemyBase* unit : {&ark, &ballista}) unit->OneTarget(kStats, 180, 0.25f);
        for (const bool late : {false, true}) {
            EXPECT_EQ(ark.object().Find("PortTurret")->active(), !late);
            EXPECT_EQ(ark.object().Find("Fan")->active(), late);
            EXPECT_EQ(ballista.object().Find("OuterRack")->Get<GunControll>().enabled(), late);
            // Waits once per life, between the two looks; the release below lets the next life
            // begin with the early mounts again.
            if (!late) Wait(6.1);
        }
        for (EnemyBase* unit : {&ark, &ballista}) unit->des(false);
    }
}

// Guns name their shots and muzzles only as they fire, so faults in a kind's data show no sooner.
TEST_F(Units, EveryArmedKindThreatensTheLowerScreenAfterAShortSilence) {
    constexpr int kFirstArmed = 2;
    // True once the ship has lost health or an active shot is below y -3, so a gun that misses
    // still counts.
    const auto threatened = [this] {
        return damageTaken() != 0 || std::ranges::any_of(pool().children(), [](const auto& item) {
                   return item->active() && item->template TryGet<BulletEnemyBase>() && item->position().y < -3;
               });
    };
    PlaceShip({0, -5});
    EnemyStats still = At(0, 4);
    still.speed = 0;
    // Tiny damage, so the ship can take many hits from one kind.
    still.damage = 0.5f;
    for (int id = kFirstArmed; id < std::ssize(battle().NameEnemy); ++id) {
        SCOPED_TRACE(id);
        EnemyBase& unit = Spawn(battle().NameEnemy[id]);
        unit.Init(still, 180);
        // Until reports whether the condition came true in time, so this demands that no gun opens
        // fire in the first 0.7 seconds.
        EXPECT_FALSE(Until([&] { return unit._checkFire; }, 0.7));
        EXPECT_TRUE(Until(threatened, 8));
        Wait(10);
        // Stray shots or lost health would satisfy the threat check for the next kind before it
        // had fired.
        MyPool::DeActiveAll("enemy");
        ship()._hp = PlayerControl::_hpMax;
    }
}

TEST_F(Units, TheLaserWarnsThenBurnsTwiceWhereItIsDrawn) {
    EnemyBase& prism = Spawn("E11");
    EnemyStats still = At(-2, 4);
    still.speed = 0;
    prism.Init(still, 210);
    // Puts the ship 8 units along the beam's own heading, since this laser does not aim.
    PlaceShip(still.position + DirectionOf(210) * 8.f);
    Wait(4.9);
    EXPECT_TRUE(prism.object().Find("Charge")->active());
    EXPECT_EQ(damageTaken(), 0);
    Wait(0.5);
    EXPECT_EQ(damageTaken(), 7);
    EXPECT_NEAR(HeadingOf(prism.object().Find("End")->position() - still.position), 210, 0.01);
    // One more burn of 7 is expected here; a beam that hurt in each frame it touches would far
    // exceed 14.
    Wait(4);
    EXPECT_EQ(damageTaken(), 14);
    EXPECT_FALSE(prism.object().Find("Beam")->active());
}

TEST_F(Units, AnAimedLaserFindsTheShip) {
    EnemyBase& basilisk = Spawn("E21");
    basilisk.OneTarget(At(-3, 5), 180, 0.25f);
    Wait(4.5);
    const Object& laser = *basilisk.object().Find("Laser");
    EXPECT_NEAR(laser.heading(), HeadingOf(ship().object().position() - laser.position()), 0.01);
}

}  // namespace
