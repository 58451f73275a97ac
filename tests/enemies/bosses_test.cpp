/*
 * Runs the bosses, and the beams, holes and missiles they use, in a battle whose waves are held
 * back, and checks when each attack comes, when a boss can be hurt and what its death leaves
 * behind. Most tests place a boss with known delays and then step frame by frame, watching which
 * pooled copies are in play. Tests that need a win or a loss send the boss as the only wave
 * instead. Times are compared within a few frames, counted from the moment a helper is called.
 */
#include <gmock/gmock.h>

#include <set>

#include "enemies/arena.h"
#include "enemies/bosses/black_hole.h"
#include "enemies/bosses/boss.h"
#include "enemies/guns/gun.h"
#include "engine/core/format.h"

using namespace engine;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

namespace {

// Neighbouring maps: on the second, several bosses use an ultimate attack that they withhold on
// the first.
constexpr int kPlainMap = 38, kUltimateMap = 39;
constexpr float kBossHealth = 1000;
constexpr double kSlack = 0.07;  // a few frames

class Bosses : public Arena {
protected:
    // Boss `number`, just arrived, with 4 s (or `ultimateDelay`) before each ultimate and 2 s before its second gun.
    Boss1Controll& Arrived(int number, int map, float ultimateDelay = 4) {
        // The map decides which attacks a boss has, so it is set before the boss is made. The
        // shield keeps the ship alive through long fights.
        GameManager::_idMap = map;
        ship()._isShiel = true;
        // The template is wrapped so that its two delays are known here, whatever values it
        // carries itself.
        auto& boss = Make(Format("<use template='Boss{}'><set at=':Boss1Controll' _timeDelayUltimate='{}' "
                                 "_timeDelayGun='2'/></use>",
                                 number, ultimateDelay))
                         .Get<Boss1Controll>();
        // Starting at y = 2 puts the boss near its station, which spares the descent, so the times
        // of a test begin with its first frame.
        boss.Init(0, 0, {0, 2, 0}, 5, kBossHealth, 10);
        boss.object().SetHeading(180);
        Step();
        return boss;
    }

    // Starts a battle whose only wave is the first mini-boss, and waits until it can be hurt.
    Boss1Controll& SpawnedByTheLastWave() {
        // Boss ids start at 30 for Boss1, so 40 is Boss11, whose death effect is looked for below.
        SendWave({._id = 40, ._hp = kBossHealth, ._pos = {0, 9, 0}, ._speed = 5, ._score = 500});
        AwaitBoss();
        return *Boss1Controll::_instance;
    }

    // The moments within the next `seconds` at which a copy of the pool item comes into play.
    std::vector<double> Appearances(Name item, double seconds) {
        // Compares the copies in play with those of the frame before. A copy that leaves and later
        // returns counts again, one already in play at the call does not, and six that arrive
        // together give six equal moments.
        std::vector<double> moments;
        auto before = Out(item);
        for (const double start = Time::now(); !Time::Reached(start + seconds);) {
            Step();
            const auto now = Out(item);
            for (Object* copy : now)
                if (std::ranges::count(before, copy) == 0) moments.push_back(Time::now() - start);
            before = now;
        }
        return moments;
    }

    // Gives -1 if the limit passes first, so a test can expect "never" with the same comparison as
    // a time.
    double SecondsUntil(const std::function<bool()>& condition, double limit = 12) {
        const double start = Time::now();
        return Until(condition, limit) ? Time::now() - start : -1;
    }

    // Tries a real hit, so each call that returns true costs the boss 1 health. Polled in every
    // frame, it stops draining health only while the boss is immune.
    static bool Hurts(Boss1Controll& boss) {
        const float before = boss._hp;
        boss.Hit(1);
        return boss._hp < before;
    }

    // Takes the first copy in play and throws if there is none, so a missing minion fails the test
    // here.
    void ShootDown(Name minion) { Out(minion).at(0)->Get<EnemyBase>().hit(1e6f); }

    // Where the black holes blow up within the next `seconds`.
    std::vector<Vec2> Blasts(double seconds) {
        std::vector<Vec2> places;
        // Holds the holes whose blast is showing. Insertion succeeds only in the first frame of a
        // blast, so a blast that lasts many frames gives one place, and a reused hole counts again
        // once it has been seen without its blast.
        std::set<Object*> blasting;
        for (const double start = Time::now(); !Time::Reached(start + seconds);) {
            Step();
            for (Object* hole : Out("BlackHole")) {
                if (!hole->Find("Blast")->active())
                    blasting.erase(hole);
                else if (blasting.insert(hole).second)
                    places.push_back(Vec2(hole->position()));
            }
        }
        return places;
    }
};

struct Schedule {
    int boss;
    int map;
    const char* item;
    std::vector<double> moments;  // within 14 s of its arrival
};

class BossSchedules : public Bosses, public testing::WithParamInterface<Schedule> {};

TEST_P(BossSchedules, BringTheirAttacksOnTime) {
    Arrived(GetParam().boss, GetParam().map);
    // Pointwise also compares the lengths, so an extra or a missing attack fails just as a late
    // one does.
    EXPECT_THAT(Appearances(GetParam().item, 14), Pointwise(DoubleNear(kSlack), GetParam().moments));
}

// An empty list means that the attack must not come at all within the 14 s. Repeated moments stand
// for copies that appear together, as the six escorts of boss 8 do every 4 s. Boss 10 brings its
// pair on both maps, and only once here because nobody shoots it down.
INSTANTIATE_TEST_SUITE_P(All, BossSchedules,
                         testing::ValuesIn(std::vector<Schedule>{
                             {1, kUltimateMap, "SiegeShot", {6.2, 11.2}},  // 1.2 s into the animation
                             {1, kPlainMap, "SiegeShot", {}},
                             {2, 90, "BlackHole", {4, 5, 6, 11, 12, 13}},
                             {2, kPlainMap, "BlackHole", {}},
                             {6, kUltimateMap, "UltimateBoss6", {4}},
                             {6, kPlainMap, "UltimateBoss6", {}},
                             {6, kPlainMap, "GreatShot", {3, 6, 9, 12}},
                             {7, kUltimateMap, "UltimateBoss7", {4}},
                             {7, kPlainMap, "UltimateBoss7", {}},
                             {7, kPlainMap, "BlackHole", {4, 8, 9, 10}},
                             {8, kUltimateMap, "E0", {4, 4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 12, 12}},
                             {8, kPlainMap, "E0", {}},
                             {9, kPlainMap, "GateBeams", {9}},
                             {10, kUltimateMap, "UltimateBoss6", {4, 4}},
                             {10, kPlainMap, "UltimateBoss6", {4, 4}},
                         }),
                         [](const auto& info) {
                             // Test names must be unique in a suite, and a boss may have several
                             // rows for one map, so the item is part of the name.
                             return Format("Boss{}Map{}{}", info.param.boss, info.param.map, info.param.item);
                         });

TEST_F(Bosses, ShowTheirLaserOrExtraPartOnlyOnUltimateMaps) {
    for (const auto& [number, part] : {std::pair{3, "Laser"}, {4, "Crown"}, {5, "Racks"}}) {
        for (const int map : {kPlainMap, kUltimateMap}) {
            Object& boss = Arrived(number, map).object();
            // On the plain map the wait runs into its limit of 12 s and gives -1, well after the 4
            // s at which the part would have appeared.
            EXPECT_NEAR(SecondsUntil([&] { return boss.Find(part)->active(); }), map == kUltimateMap ? 4 : -1, kSlack)
                << part << " on map " << map;
            boss.Destroy();
        }
    }
}

TEST_F(Bosses, SwitchOnTheirSecondGunOnEveryMap) {
    for (const auto& [number, gun] : {std::pair{8, "Spiral"}, {9, "Second"}}) {
        for (const int map : {kPlainMap, kUltimateMap}) {
            Object& boss = Arrived(number, map).object();
            // The 2 s are the gun delay set in Arrived; unlike the ultimate, the second gun does
            // not depend on the map.
            EXPECT_NEAR(SecondsUntil([&] { return boss.Find(gun)->Get<GunControll>().enabled(); }), 2, kSlack) << gun;
            boss.Destroy();
        }
    }
}

TEST_F(Bosses, AllDescendUnhurtFightAtTheirStationAndLeaveNothingBehind) {
    ship()._isShiel = true;
    GameManager::_idMap = kUltimateMap;
    // Nineteen bosses die here and each may finish a wave, so twenty empty waves keep the battle
    // from being won halfway.
    WaveManager::_instance->listWave.assign(20, {.listMiniWave = {{}}});
    for (int number = 1; number <= 19; ++number) {
        SCOPED_TRACE(number);
        auto& boss = MyPool::Create("enemy", Format("Boss{}", number)).Get<Boss1Controll>();
        boss.Init(0, 0, {0, 9.5f, 0}, 4, kBossHealth, 10);
        boss.object().SetHeading(180);
        // Each boss starts above its station at y = 9.5. It must shrug off hits on its way down
        // and be open to them within 2 s.
        EXPECT_FALSE(Hurts(boss));
        EXPECT_TRUE(Until([&] { return Hurts(boss); }, 2));
        EXPECT_EQ(battle().ListEnemy.size(), 1u);
        // The fight goes on for 25 s, in which the boss may not stray more than 1 unit from the
        // middle.
        EXPECT_FALSE(Until([&] { return std::abs(boss.object().position().x) > 1; }, 25));

        // The boss may be charging and immune at this moment, and a killing blow would then be
        // lost.
        ASSERT_TRUE(Until([&] { return Hurts(boss); }, 5));
        boss.Hit(boss._hp);
        EXPECT_TRUE(battle().ListEnemy.empty());
        // Items are left out because they are pickups, not part of the boss's attack. All other
        // copies, such as shots and minions, must have gone back to the pool.
        const auto inPlay = [](const auto& copy) { return copy->active() && !copy->name().str().starts_with("Item"); };
        EXPECT_TRUE(Until([&] { return std::ranges::none_of(pool().children(), inPlay); }, 20));
    }
}

TEST_F(Bosses, StandStillAndCannotBeHurtWhileTheyCharge) {
    struct Charge {
        int boss;
        double standsFrom, endsAt;
    };
    // Both bosses become immune at 4 s, when their ultimate is due. The first keeps moving for
    // another second before it stands still; the third stops at once.
    for (const auto [number, standsFrom, endsAt] : {Charge{1, 5, 6.7}, {3, 4, 6.5}}) {
        Boss1Controll& boss = Arrived(number, kUltimateMap);
        EXPECT_NEAR(SecondsUntil([&] { return !Hurts(boss); }), 4, kSlack);
        // Waits until 0.1 s after the stop, so that the place noted next is the final one. For
        // boss 1 this is 5 - 4 + 0.1 = 1.1 s, which leaves 6.7 - 5 - 0.1 = 1.6 s of standing.
        Wait(standsFrom - 4 + 0.1);
        const Vec3 stand = boss.object().position();
        EXPECT_NEAR(SecondsUntil([&] { return boss.object().position() != stand; }), endsAt - standsFrom - 0.1, kSlack);
        EXPECT_TRUE(Hurts(boss));
        boss.object().Destroy();
    }
}

TEST_F(Bosses, TheSixthReplacesEachGuardAndTheTenthOnlyAWholePair) {
    Object& sixth = Arrived(6, kUltimateMap).object();
    Wait(5);
    ShootDown("UltimateBoss6");
    // The 9 s would hold two delays of 4 s, but the replacement is still alive, so no second one
    // may follow.
    EXPECT_THAT(Appearances("UltimateBoss6", 9), ElementsAre(DoubleNear(4, kSlack)));
    sixth.Hide();
    // With the boss hidden nothing replaces this guard. It also clears the field, so the next part
    // counts only the guards of the tenth.
    ShootDown("UltimateBoss6");
    EXPECT_THAT(Appearances("UltimateBoss6", 5), ElementsAre());

    Arrived(10, kPlainMap);
    Wait(5);
    ShootDown("UltimateBoss6");
    // One of the pair is still alive, so no replacement is due until it falls too.
    EXPECT_THAT(Appearances("UltimateBoss6", 5), ElementsAre());
    ShootDown("UltimateBoss6");
    EXPECT_EQ(Appearances("UltimateBoss6", 5).size(), 2u);
    // Guards belong to no wave: neither their coming nor their death may change the counts that
    // decide a win.
    EXPECT_EQ(battle()._countE, kWaveSize);
    EXPECT_EQ(battle()._countEnemyDie, 0);
}

TEST_F(Bosses, DieOnceHoweverManyHitsArriveTogether) {
    Boss1Controll& boss = SpawnedByTheLastWave();
    battle().CreateBom();
    // The bomb leaves a boss untouched.
    EXPECT_EQ(boss._hp, kBossHealth);

    boss.Hit(kBossHealth);
    const int score = battle()._score;
    boss.Hit(kBossHealth);
    EXPECT_TRUE(battle()._checkWin);
    // The slot is worth 500, and hits may have added to it. The exact sum does not matter, only
    // that the second blow adds nothing.
    EXPECT_GE(score, 500);
    EXPECT_EQ(battle()._score, score);
    EXPECT_EQ(battle()._countEnemyDie, 1);
    EXPECT_EQ(Out("Boss11Death").size(), 1u);
}

// The parameter is the number of frames between the ship's death and the boss's. With 0 both die
// in the same frame; 20 frames are 0.4 s, when the loss is already under way.
class BossKilledAfterTheShip : public Bosses, public testing::WithParamInterface<int> {};

TEST_P(BossKilledAfterTheShip, IsStillALoss) {
    Boss1Controll& boss = SpawnedByTheLastWave();
    ship().Hit(ship()._hp);
    Step(GetParam());
    boss.Hit(kBossHealth);
    EXPECT_TRUE(Until([&] { return Shown("EndScreen"); }, 20));
    EXPECT_TRUE(Shown("Lost"));
    EXPECT_FALSE(battle()._checkWin);
    EXPECT_EQ(prefs().GetInt("IdMap"), 0);
}

INSTANTIATE_TEST_SUITE_P(FramesLater, BossKilledAfterTheShip, testing::Values(0, 20));

TEST_F(Bosses, ABeamHurtsOnceAfterItsWarningAndDoesSoAgainWhenReused) {
    PlaceShip({0, -6});
    for (int use = 0; use < 2; ++use) {
        ship()._hp = 5000;
        MyPool::Create("enemy", "FangBeams");
        // The beam only warns for 1.5 s. The second round takes the beams from the pool again and
        // must find that warning whole.
        EXPECT_NEAR(SecondsUntil([] { return ship()._hp < 5000; }), 1.5, kSlack);
        EXPECT_TRUE(Until([&] { return Out("FangBeams").empty(); }, 3));
        // Checked once the beams are gone, so a second hit of 1000 at any time in their life would
        // show.
        EXPECT_EQ(ship()._hp, 4000);
    }
}

TEST_F(Bosses, ABlackHoleIsHarmlessUntilItBlowsUpAndIsReadyForReuse) {
    PlaceShip({0, -3});
    for (int use = 0; use < 2; ++use) {
        ship()._hp = 500;
        MyPool::Create("enemy", "BlackHole", Vec3(0)).Get<UltimateBoss3>().Init({0, -3, 0}, 3);
        // The hole flies 3 units at a speed of 3, which takes 1 s, and blows up 1.75 s after it
        // arrives.
        EXPECT_NEAR(SecondsUntil([] { return ship()._hp < 500; }), 1 + 1.75, kSlack);
        EXPECT_NEAR(SecondsUntil([&] { return Out("BlackHole").empty(); }), 0.6, kSlack);
        EXPECT_EQ(ship()._hp, 400);
    }
}

// A boss's barrage reaches wider and less deep than a gun that throws holes.
TEST_F(Bosses, BlackHolesBlowUpAllOverTheirThrowersReach) {
    // A short ultimate delay packs enough holes into the 40 s to judge how they spread.
    Object& boss = Arrived(2, kUltimateMap, 0.5f).object();
    const std::vector<Vec2> barrage = Blasts(40);
    boss.Destroy();
    // Holes still in flight from the boss would otherwise be counted as the gun's.
    ASSERT_TRUE(Until([&] { return Out("BlackHole").empty(); }, 5));
    Object& host = Make(R"(<object name='Host' pos='0 3'><EnemyBase _nameEff='ExplosionSmall'/>
        <use template='fixed_gun' shot='BlackHole' pause='0.25'/></object>)");
    host.Get<EnemyBase>()._checkFire = true;
    const std::vector<Vec2> gun = Blasts(15);

    for (const auto& [blasts, area] :
         {std::pair{barrage, Rect{{-3.5f, -5}, {3.5f, -0.25f}}}, std::pair{gun, Rect{{-2.5f, -5.5f}, {2.5f, 0}}}}) {
        ASSERT_GE(blasts.size(), 30u);
        Rect covered{blasts[0], blasts[0]};
        for (const Vec2 place : blasts) {
            EXPECT_TRUE(area.Contains(place)) << place.x << " " << place.y;
            covered.min = glm::min(covered.min, place);
            covered.max = glm::max(covered.max, place);
        }
        // The share of the allowed area that the blasts span on each axis. Containment alone would
        // also accept holes that all land in one spot.
        const Vec2 spread = (covered.max - covered.min) / (area.max - area.min);
        EXPECT_GT(spread.x, 0.8f);
        EXPECT_GT(spread.y, 0.8f);
    }
}

TEST_F(Bosses, MissilesParkAimAndLeaveASecondApart) {
    // The muzzles lie 0.01 above the host's y of 3, so a parked missile is not below 3, and
    // leaving for the ship takes it across that line.
    auto& host = Make(R"(<object name='Host' pos='0 3'><EnemyBase _nameEff='ExplosionSmall'/>
        <use template='fixed_gun' pattern='1' turns='2' shot='BossMissile' speed='5' first='4' last='8' after='0.5'
             pause='60' muzzles='-1 0.01 180, 1 0.01 180'/></object>)")
                     .Get<EnemyBase>();
    PlaceShip({3, -4});
    host._damge = 7;
    host._checkFire = true;
    Wait(0.22);
    const auto missiles = Out("BossMissile");
    ASSERT_EQ(missiles.size(), 2u);
    EXPECT_NEAR(SecondsUntil([&] { return missiles[0]->position().y < 3; }), 2, kSlack);
    // Counted from the moment the first missile left, so this is the gap between the two.
    EXPECT_NEAR(SecondsUntil([&] { return missiles[1]->position().y < 3; }), 1, kSlack);

    EXPECT_TRUE(Until([&] { return Out("BossMissile").empty(); }, 3));
    // Both missiles hit, each with the host's damage of 7.
    EXPECT_EQ(damageTaken(), 14);
}

}  // namespace
