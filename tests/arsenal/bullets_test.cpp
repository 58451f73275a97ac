/*
 * Sends single bullets at targets and reads the damage that each target has taken. A test in the
 * first group stocks the pool with one ship's shots, places its targets, fires from the muzzle and
 * runs the battle until the bullet is inactive again. The lightning tests use the whole of ship 2
 * instead, with its other shots taken away, and turn damage into a count of strikes.
 */
#include "arsenal/gunnery.h"
#include "arsenal/quiet_battle.h"
#include "enemies/meteors/meteor.h"

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr float kDamage = 10;

class Bullets : public QuietBattle {
protected:
    // The ship never fires: each test sends off its own bullets, from the middle of the screen.
    void Stock(int ship, const std::string& objects = "", const std::string& items = "") {
        Enter(1, R"(<object name="Muzzle"/>)" + objects, Format("<use template='ship{}_shots'/>", ship) + items);
    }
    Object& Fire(Name bullet, float damage = kDamage) {
        return FireBullet("range", bullet, Find("Muzzle"), damage).object();
    }
    bool GoneWithin(const Object& bullet, double seconds) {
        return Until([&] { return !bullet.active(); }, seconds);
    }
};

TEST_F(Bullets, StopAtTheFirstEnemyOrPierceEachOnce) {
    const struct {
        int ship;
        Name bullet;
        // Damage to the enemy behind the first: 0 for a bullet that stops, and one hit's worth,
        // 10, for one that pierces.
        float second;
    } cases[] = {{1, "Pulse", 0},  {2, "Rocket", 0}, {3, "Slug", kDamage}, {3, "Torpedo", 0},
                 {3, "Seeker", 0}, {4, "Raptor", 0}, {5, "Wave", kDamage}, {6, "Shard", 0}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.bullet.str());
        Stock(each.ship);
        const EnemyBase &first = Place({0, 2}), &second = Place({0, 5});
        EXPECT_TRUE(GoneWithin(Fire(each.bullet), 2));
        EXPECT_EQ(Taken(first), kDamage);
        EXPECT_EQ(Taken(second), each.second);
    }
}

TEST_F(Bullets, SparkWhereTheyHitAndPassWhatIsNoTarget) {
    Stock(1, R"(<object name="Debris" layer="enemy" pos="0 1"><CircleCollider radius="0.3"/></object>)");
    Place({0, 4});
    ASSERT_TRUE(GoneWithin(Fire("Pulse"), 1));
    // The debris sits at y = 1 on the enemy layer without being an enemy. A spark between 3.4 and
    // 4 shows that the bullet flew through it to the real target at 4.
    EXPECT_NEAR(Find("Range/Hit").position().y, 3.7, 0.3);
    Wait(0.5);
    EXPECT_EQ(CountOut("range", "Hit"), 0);
}

TEST_F(Bullets, DealNothingWhileTimeStandsStill) {
    Stock(1);
    const EnemyBase& dummy = Place({0, 0});
    // The dummy stands on the muzzle, so the bullet touches it from the start and only the stopped
    // clock can spare it.
    Time::scale = 0;
    Fire("Pulse");
    Step(5);
    EXPECT_EQ(Taken(dummy), 0);
}

TEST_F(Bullets, PopInAtEveryUse) {
    Stock(1);
    for (int use = 0; use < 2; ++use) {
        const Object& bullet = Fire("Pulse");
        EXPECT_FLOAT_EQ(bullet.localScale().x, 0.1f);
        Step(4);
        EXPECT_GE(bullet.localScale().x, 1);
        EXPECT_TRUE(GoneWithin(bullet, 1));
    }
}

TEST_F(Bullets, AWaveReachesFurtherToTheSideAsItFlies) {
    Stock(5);
    const EnemyBase &near = Place({1.2f, 0.5f}), &far = Place({1.2f, 6.5f});
    EXPECT_TRUE(GoneWithin(Fire("Wave"), 1));
    EXPECT_EQ(Taken(near), 0);
    EXPECT_EQ(Taken(far), kDamage);
}

TEST_F(Bullets, MeteorsTakeWholePointsOnly) {
    Stock(1);
    Object& meteor = MyPool::Create("stone", "Stone0");
    meteor.Get<StoneControl>().Init(0, {0, 1, 0}, {0, 0, 0}, 3);
    // Fractions are dropped: 0.9 counts as 0, 2.9 as 2 and 1 as 1, which makes the 3 points the
    // meteor starts with. Rounding or adding up fractions would finish it before the last shot.
    for (float damage : {0.9f, 2.9f, 1.f}) {
        EXPECT_TRUE(meteor.active()) << "before " << damage;
        Find("Muzzle").SetPosition(meteor.position());
        EXPECT_TRUE(GoneWithin(Fire("Pulse", damage), 0.1));
    }
    EXPECT_FALSE(meteor.active());
}

TEST_F(Bullets, AMissileTurnsToAnotherEnemyWhenItsTargetLeaves) {
    Stock(3);
    EnemyBase &leaving = Place({-3, 5}), &staying = Place({3, 5});
    Step();
    // The missile has to pick the left enemy first, or its later turn to the right would prove
    // nothing.
    ASSERT_EQ(battle().ListEnemy.front().get(), &leaving);
    const Object& missile = Fire("Seeker");
    Step(8);
    EXPECT_LT(missile.position().x, 0);
    leaving.object().Hide();
    battle().RemoveEnemy(leaving);
    EXPECT_TRUE(GoneWithin(missile, 2));
    EXPECT_EQ(Taken(staying), kDamage);
}

TEST_F(Bullets, AMissileThatFindsNothingFadesAfterItsLife) {
    Stock(3);
    const Object& missile = Fire("Seeker");
    EXPECT_FALSE(GoneWithin(missile, 2.9));
    EXPECT_TRUE(GoneWithin(missile, 0.2));
}

TEST_F(Bullets, AWingGunRocketHitsOnceAndFadesAtTheWin) {
    Stock(1, "", R"(<object name="Homer"><Sprite picture="ships/shots/seeker"/><Particles rate="10"/>
        <BlRocketPlControl namePool="range" speed="8" speedRotation="15" _size="0.2 0.2" _layer="enemy" _sprite="." line="."/>
        </object>)");
    const EnemyBase& dummy = Place({2, 4});
    EXPECT_TRUE(GoneWithin(Fire("Homer"), 2));
    EXPECT_EQ(Taken(dummy), kDamage);

    const Object& late = Fire("Homer");
    // The dummy is still in place, so its unchanged damage shows that this rocket faded without a
    // hit.
    battle()._checkWin = true;
    EXPECT_TRUE(GoneWithin(late, 2.2));  // half a second of the win's slow motion
    EXPECT_EQ(Taken(dummy), kDamage);
}

// Ship 2 with nothing but its bolts.
class Lightning : public QuietBattle {
protected:
    void Light(int power) {
        Begin(2);
        ship().CountItemBullet = power;
        beforeFrame = [this] { TakeShots("player2"); };
    }
    // How often each dummy is struck in ten periods, once the bolts have settled.
    std::vector<long> Strikes(const std::vector<EnemyBase*>& dummies) {
        Step(12);
        // Refilling the health discards the hits of the settling frames, so only the 25 frames
        // that follow are counted.
        for (EnemyBase* dummy : dummies) dummy->hp = kDummyHealth;
        Step(25);
        std::vector<long> strikes;
        for (const EnemyBase* dummy : dummies) strikes.push_back(std::lround(Taken(*dummy) / ship()._damge));
        return strikes;
    }
};

TEST_F(Lightning, StrikesTheNearestEnemiesAndMovesOnWhenOneLeaves) {
    Light(3);
    EnemyBase &far = Place({3, 6}), &middle = Place({-3, 3}), &near = Place({3, 0});
    // Power 3 gives two bolts, which go to the enemies at y = 0 and 3; each is struck once per
    // period.
    EXPECT_THAT(Strikes({&far, &middle, &near}), ElementsAre(0, 10, 10));

    battle().RemoveEnemy(middle);  // active but not on screen, like a unit that the pool has just reused
    EXPECT_THAT(Strikes({&far, &middle, &near}), ElementsAre(10, 0, 10));

    Time::scale = 0;
    EXPECT_THAT(Strikes({&far, &near}), ElementsAre(0, 0));
}

TEST_F(Lightning, SpareBoltsTakeTheFurtherLockOnPointsOrRest) {
    Light(0);
    ship().ItemSuper();
    EnemyBase& small = Place({3, 0});
    EXPECT_THAT(Strikes({&small}), ElementsAre(10));
    EnemyBase& giant = Place({-2, 5}, "Giant");
    // Super mode has four bolts: one stays on the small enemy and the other three find separate
    // points on the giant, 3 times 10 strikes.
    EXPECT_THAT(Strikes({&small, &giant}), ElementsAre(10, 30));
}

}  // namespace
