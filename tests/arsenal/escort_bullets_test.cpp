/*
 * Checks the special shots of wing guns and sidekicks one by one: how far they reach, how often
 * they hit, when they split or burst and when they vanish. They come from the pool named minigun,
 * through Fire for the common launch, or through Take when a test calls a shot's own Init method.
 */
#include "arsenal/bullets/wing_gun_bullets.h"
#include "arsenal/gunnery.h"
#include "arsenal/quiet_battle.h"

using namespace engine;

namespace {

constexpr float kDamage = 10;

// The ship never fires: each test sends off its own bullets.
class EscortBullets : public QuietBattle {
protected:
    void SetUp() override { Enter(1, R"(<object name="Muzzle" pos="0 -2"/><object name="Aim" pos="1 0"/>)"); }

    static BulletPlayerBase& Take(Name bullet) { return MyPool::Create("minigun", bullet).Get<BulletPlayerBase>(); }
    Object& Fire(Name bullet) { return FireBullet("minigun", bullet, Find("Muzzle"), kDamage).object(); }
    double SecondsUntilGone(const Object& bullet) {
        const double start = Time::now();
        EXPECT_TRUE(Until([&] { return !bullet.active(); }, 6));
        return Time::now() - start;
    }
};

TEST_F(EscortBullets, APelletIsHarmlessOnceItsLifeIsOver) {
    const EnemyBase& wall = Place({0, 5.5f}, "Giant");
    const auto volley = [&](float life) {
        // The wall is too far for pellets that live 0.1 s. That volley goes first because Taken
        // adds up over both.
        for (int pellet = 0; pellet < 10; ++pellet) Take("Pellet").InitMiniGun2(Find("Muzzle"), kDamage, life);
        Wait(1.2);
        EXPECT_EQ(CountOut("minigun", "Pellet"), 0);
    };
    volley(0.1f);
    EXPECT_EQ(Taken(wall), 0);
    volley(0.75f);
    EXPECT_GT(Taken(wall), 0);
}

TEST_F(EscortBullets, SpikesAndCarriersPierceEachEnemyOnce) {
    const EnemyBase &first = Place({0, -1.8f}), &second = Place({0, -0.4f});
    // Three bullets that each hit once make 30; a hit in every frame of contact would give more.
    for (const Name bullet : {"Spike", "Spike", "Carrier"}) SecondsUntilGone(Fire(bullet));
    EXPECT_EQ(Taken(first), 3 * kDamage);
    EXPECT_EQ(Taken(second), 3 * kDamage);
}

TEST_F(EscortBullets, ACarrierFiresItsFirstPairAfterOneInterval) {
    prefs().SetInt("AttackSidekick6", 20);
    Fire("Carrier");
    Wait(0.56);
    EXPECT_EQ(CountOut("minigun", "Fry"), 0);
    Wait(0.06);
    EXPECT_EQ(CountOut("minigun", "Fry"), 2);
}

TEST_F(EscortBullets, CurvingShotsSpreadByNumberAndKeepTheirSpeedAfterACutFlight) {
    for (const int number : {1, 3}) {
        auto& shot = Take("Sickle").object().Get<BlMinigun7>();
        shot.id = number;
        shot.Init(Find("Muzzle"), kDamage, &Find("Aim"));
        Step(2);
        // The second launch cuts the first one short after two frames; the reused shot must still
        // follow the same curve and end at full speed.
        shot.Init(Find("Muzzle"), kDamage, &Find("Aim"));
        Wait(0.5);
        const Vec3 straightened = shot.object().position();
        EXPECT_NEAR(straightened.x, 0.4 * number, 0.07);
        Step(5);
        EXPECT_NEAR(glm::distance(shot.object().position(), straightened + Vec3(0, 1, 0)), 0, 0.001);
        SecondsUntilGone(shot.object());
    }
}

TEST_F(EscortBullets, AShellSplitsOnItsFuseOrAtAnEnemy) {
    Take("Shell").InitBulletSlot1(Find("Muzzle"), kDamage, 5);
    Wait(0.54);
    EXPECT_EQ(CountOut("minigun", "Shell"), 0);
    EXPECT_EQ(TakeShots("minigun").size(), 5);

    const EnemyBase& dummy = Place({0, 0});
    // Seven fragments and the shell itself make eight hits, as the dummy stands where the shell
    // bursts.
    Take("Shell").InitBulletSlot1(Find("Muzzle"), kDamage, 7);
    Wait(2);
    EXPECT_EQ(Taken(dummy), 8 * kDamage) << "the shell, and its whole fan at point-blank range";
}

TEST_F(EscortBullets, BombsGoOffAtTheirHeightAndHurtWhatIsNear) {
    const struct {
        Name bullet;
        double seconds;
        int hits;
    } cases[] = {{"Mine", 0.75, 1}, {"Pulser", 2, 4}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.bullet.str());
        const EnemyBase& near = Place({0.9f, 3.25f});
        const Object& bomb = Fire(each.bullet);
        // The hidden casing marks the burst, so the seconds below measure the blast alone: 0.75 s
        // with one hit, or 2 s with four.
        ASSERT_TRUE(Until([&] { return !bomb.Find("Casing")->active(); }, 2));
        EXPECT_NEAR(bomb.position().y, 3.3, 0.85);
        EXPECT_NEAR(SecondsUntilGone(bomb), each.seconds, 0.03);
        EXPECT_EQ(Taken(near), each.hits * kDamage);
    }
}

TEST_F(EscortBullets, ABombGrindsWhatItTouchesAndThenPulses) {
    EnemyBase& dummy = Place({0, 0});
    const Object& bomb = Fire("Pulser");
    Wait(1);
    const float before = Taken(dummy);
    Step(10);
    // Contact hurts once per frame, ten frames for 100 points, until the dummy is hidden and the
    // bomb begins its 2 s of pulses.
    EXPECT_EQ(Taken(dummy) - before, 10 * kDamage);
    dummy.object().Hide();
    EXPECT_NEAR(SecondsUntilGone(bomb), 2, 0.05);
}

}  // namespace
