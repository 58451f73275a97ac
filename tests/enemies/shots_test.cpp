/*
 * Fires enemy shots of each kind from the pool and checks where they fly, what they release, whom
 * they hurt and that they leave play. Launch gives a shot the shared kValues, a start and a
 * heading, where 180 is straight down; Wait then lets the battle run. Most expected positions
 * follow from speed times seconds, so changing kValues means working them out again. Shots
 * released by other shots are found by name through Out.
 */
#include <gmock/gmock.h>

#include "enemies/arena.h"
#include "enemies/shots/projectile.h"

using namespace engine;

namespace {

// The needle test shows the roles of these: _firstSpeed is held for 1 second, then eased to
// _delaySpeed over 0.5. A hit costs _damge, 7.
constexpr ShotValues kValues{
    ._speed = 4, ._damge = 7, ._firstSpeed = 2, ._delaySpeed = 8, ._timeChangeSpeed = 1, ._timeDelayChange = 0.5f};

class Shots : public Arena {
protected:
    Object& Launch(Name kind, Vec2 from, float heading = 180) {
        Object& shot = MyPool::Create("enemy", kind);
        shot.Get<BulletEnemyBase>().Init(kValues, {from, 5}, {0, 0, heading});
        return shot;
    }

    // Rounded to whole degrees so that headings can be compared exactly. The tests also rely on
    // Out listing shots in the order they were fired.
    std::vector<long> Headings(Name kind) {
        std::vector<long> headings;
        for (const Object* shot : Out(kind)) headings.push_back(std::lround(shot->heading()));
        return headings;
    }
};

const char* const kKinds[] = {"ShotOrb",   "ShotNeedle",   "ShotBoomerang", "ShotSeed",  "ShotWedge",
                              "ShotShell", "ShotPinwheel", "ShotSeeker",    "ShotRocket"};

class EveryShot : public Shots, public testing::WithParamInterface<const char*> {};

TEST_P(EveryShot, LeavesPlayWhereverItIsFired) {
    for (const float heading : {0, 90, 180, 270}) Launch(GetParam(), {-1, 3}, heading);
    Wait(25);
    // Looks at the whole pool, not just the four launched, so embers that a shot releases must be
    // gone as well.
    for (const auto& item : pool().children()) EXPECT_FALSE(item->active()) << item->name().str();
}

INSTANTIATE_TEST_SUITE_P(, EveryShot, testing::ValuesIn(kKinds), [](const auto& row) { return row.param; });

TEST_F(Shots, EachLaunchHurtsOnce) {
    PlaceShip({0, 2});
    // The orb comes twice, so a launch that follows an earlier hit by the same kind is covered
    // too.
    for (const char* kind :
         {"ShotOrb", "ShotOrb", "ShotNeedle", "ShotBoomerang", "ShotWedge", "ShotShell", "ShotSeeker", "ShotRocket"}) {
        const float before = damageTaken();
        Launch(kind, {0, 2.6f});
        Wait(4);
        EXPECT_EQ(damageTaken() - before, 7) << kind;
    }
}

TEST_F(Shots, TheShieldStopsAllButTheBoomerang) {
    PlaceShip({0, 0});
    ship().CreateShiel();
    Object& orb = Launch("ShotOrb", {0, 2});
    Object& boomerang = Launch("ShotBoomerang", {0.6f, 2});
    Object& seeker = Launch("ShotSeeker", {0, 2});
    Wait(0.6);
    EXPECT_FALSE(orb.active());
    // The seeker is judged by its hidden picture, not by whether its object is active.
    EXPECT_FALSE(seeker.Find("Look")->Get<Graphic>().enabled());
    EXPECT_TRUE(boomerang.active());
    EXPECT_LT(boomerang.position().y, -1);
}

TEST_F(Shots, ANeedleHoldsItsFirstSpeedAndThenEasesToItsLast) {
    Object& needle = Launch("ShotNeedle", {0, 6});
    // Launch asks for a depth of 5, but the needle sets its own, -9.
    EXPECT_EQ(needle.position(), Vec3(0, 6, -9));
    Wait(1);
    EXPECT_NEAR(needle.position().y, 4, 0.01);
    Wait(1);
    // From y 4, half a second of easing from 2 to 8 averages 5 and covers 2.5; the remaining half
    // second at 8 covers 4.
    EXPECT_NEAR(needle.position().y, 4 - 2.5 - 4, 0.1);
}

TEST_F(Shots, ASeedDropsPairsAndAWedgeGrowsFromItsTip) {
    Launch("ShotSeed", {0, 6});
    Object& wedge = Launch("ShotWedge", {0, 6});
    EXPECT_FALSE(wedge.Find("Rider1")->active());
    Wait(0.78);
    EXPECT_THAT(Headings("ShotEmber"), testing::IsEmpty());
    // The wedge flies down, so its riders trail above the tip.
    EXPECT_NEAR(wedge.Find("Rider6")->position().y, wedge.position().y + 1.05, 0.01);
    Wait(0.84);
    EXPECT_THAT(Headings("ShotEmber"), testing::ElementsAre(90, 270, 90, 270));
}

TEST_F(Shots, AShellBelowItsHeightBurstsWhereItIsAndIsHarmlessAfter) {
    Object& shell = Launch("ShotShell", {-2, -1});
    Wait(0.9);
    EXPECT_EQ(Out("ShotEmber").size(), 7u);
    EXPECT_EQ(shell.position().y, -1);
    // Gives the embers time to fly off before the ship is put on the spent shell's spot.
    Wait(1);
    PlaceShip({-2, -1});
    Wait(1);
    EXPECT_EQ(damageTaken(), 0);
}

TEST_F(Shots, APinwheelUnwindsTwoTurnsOfEighteen) {
    // Keeps the ship out of the embers' way, so that all of them are still there to be counted.
    PlaceShip({30, 0});
    Object& pinwheel = MyPool::Create("enemy", "ShotPinwheel");
    pinwheel.Get<BulletEnemyBase>().Init({}, {0, -1, 0}, {});
    Wait(3);
    const std::vector<long> headings = Headings("ShotEmber");
    ASSERT_EQ(headings.size(), 36u);
    // Steps of 20 degrees make 18 embers a full turn, so ember 18 repeats the heading of ember 0
    // and 36 make two turns.
    for (int i = 0; i < 36; ++i) EXPECT_EQ(headings[i] % 360, (headings[0] + 20 * i) % 360);
    EXPECT_FALSE(pinwheel.active());
}

TEST_F(Shots, ASeekerFollowsTheShipAndARocketOnlyWhereItWas) {
    PlaceShip({0, -6});
    Object& seeker = Launch("ShotSeeker", {0, 6});
    Object& rocket = Launch("ShotRocket", {0, 6});
    Wait(0.52);
    // The rocket first swings out to the side; the ship moves only after that, when the rocket's
    // target is already fixed.
    EXPECT_LT(rocket.position().x, -0.5);
    PlaceShip({3.5f, -6});
    Wait(2);
    EXPECT_NEAR(seeker.heading(), HeadingOf(Vec3(3.5f, -6, 0) - seeker.position()), 8);
    EXPECT_NEAR(rocket.heading(), HeadingOf(Vec3(0, -6, 0) - rocket.position()), 8);
}

}  // namespace
