/*
 * Mounts one gun at a time on a still host, records when, where and in which direction its shots
 * appear, and compares that with a table of firing patterns. Mount builds the host and clears it
 * to fire, and Watch then steps the battle and returns the shots that are new since it last
 * looked. The shots have speed 0, so the place where one is seen is the muzzle it came from. The
 * last tests cover scatter, the clearance to fire and held aim.
 */
#include <gmock/gmock.h>

#include <set>

#include "enemies/arena.h"

using namespace engine;

namespace {

// Time counts in seconds from the start of a Watch, whose first frame is 0. Rows may leave out x
// when the shot comes from the middle.
struct Firing {
    float time;
    float heading;
    float x = 0;
};

class Guns : public Arena {
protected:
    // A host at (0, 3), facing down and cleared to fire. The guns of these tests fire shots that stay where they start.
    EnemyBase& Mount(const std::string& gun) {
        auto& host = Make(
                         "<object name='Host' pos='0 3' rot='180'><EnemyBase _nameEff='ExplosionSmall'/>"
                         "<let world='1'><use speed='0' " +
                         gun + "/></let></object>")
                         .Get<EnemyBase>();
        host._checkFire = true;
        return host;
    }

    std::vector<Firing> Watch(double seconds) {
        std::vector<Firing> shots;
        for (int frame = 0; frame * kFrameSeconds < seconds; ++frame) {
            Step();
            // A shot stays in play for many frames but is reported only in the first. Shots of
            // other kinds are not seen at all.
            for (Object* shot : Out("ShotOrb")) {
                if (seen_.insert(shot).second)
                    shots.push_back({static_cast<float>(frame * kFrameSeconds), shot->heading(), shot->position().x});
            }
        }
        return shots;
    }

private:
    // Kept from one Watch to the next, so that a later call reports only shots fired since. A copy
    // that the pool reuses would not be reported again.
    std::set<Object*> seen_;
};

struct PatternCase {
    const char* name;
    std::string gun;
    double seconds;
    std::vector<Firing> shots;
};

// The host faces down, so these muzzles lie at x = 0, -1, -2 and -3.
const std::string kAimed = "template='aimed_gun' muzzles='0 0 0, 1 0 0' ";
const std::string kFixed = "template='fixed_gun' muzzles='0 0 0, 1 0 0, 2 0 0, 3 0 0' ";

// A new cycle starts after the last wait and the pause: in AimedStream 0.4 + 0.2 + 2 = 2.6. A span
// is shared among the shots: 0.6 over three gives 0.2, and in Spiral half a turn over four gives
// steps of 45 degrees. An ordinary aimed gun spends a frame of 0.02 s even on a wait of zero,
// hence 0.02 and 0.06, while a boss's gun fires such volleys in one frame. Unknown patterns must
// fire nothing.
const PatternCase kPatterns[] = {
    {"AimedStream", kAimed + "count='3' wait='0.2' pause='2'", 2.7, {{0, 180}, {0.2, 180}, {0.4, 180}, {2.6, 180}}},
    {"FractionalCountRoundsUp", kAimed + "count='1.5' wait='0.2'", 1, {{0, 180}, {0.2, 180}}},
    {"AimedVolleys",
     kAimed + "pattern='1' count='2' turns='2' stagger='0.1' wait='0.3'",
     1,
     {{0, 180, 0}, {0.1, 180, -1}, {0.5, 180, 0}, {0.6, 180, -1}}},
    {"AimedVolleysTakeAFramePerZeroWait",
     kAimed + "pattern='1' count='2' turns='2'",
     1,
     {{0, 180, 0}, {0.02, 180, -1}, {0.06, 180, 0}, {0.08, 180, -1}}},
    {"BossVolleyIsOneFrame",
     kAimed + "boss='..' pattern='1' count='2' turns='2' wait='0.3'",
     1,
     {{0, 180, 0}, {0, 180, -1}, {0.3, 180, 0}, {0.3, 180, -1}}},
    {"BossCycleWithoutWaitIsOneFrame",
     kAimed + "boss='..' pattern='1' count='2' turns='2' stagger='0.1'",
     1,
     {{0, 180, 0}, {0, 180, -1}, {0, 180, 0}, {0, 180, -1}}},
    {"AimedBurst",
     kAimed + "pattern='2' count='3' span='0.6' pause='1'",
     1.7,
     {{0, 180}, {0.2, 180}, {0.4, 180}, {1.6, 180}}},
    {"UnknownAimedPattern", kAimed + "pattern='3'", 1, {}},
    {"StreamWalksTheMuzzles", kFixed + "count='3' wait='0.1'", 1, {{0, 180, 0}, {0.1, 180, -1}, {0.2, 180, -2}}},
    {"StreamFromOneMuzzle",
     "template='fixed_gun' muzzles='1 0 30' count='2' wait='0.1'",
     1,
     {{0, 210, -1}, {0.1, 210, -1}}},
    {"VolleysMoveAlongInPairs",
     kFixed + "pattern='1' count='2' turns='2' wait='0.5'",
     1,
     {{0, 180, 0}, {0, 180, -1}, {0.5, 180, -2}, {0.5, 180, -3}}},
    {"BossVolleysKeepTheirMuzzles",
     kFixed + "boss='..' pattern='1' count='2' turns='2' stagger='0.1' wait='0.5'",
     1,
     {{0, 180, 0}, {0.1, 180, -1}, {0.7, 180, 0}, {0.8, 180, -1}}},
    {"VolleysWithoutWaitsAreOneFrame", kFixed + "pattern='1' count='2' turns='1'", 1, {{0, 180}, {0, 180}}},
    {"Single", kFixed + "pattern='2' span='0.4' pause='1'", 1.5, {{0, 180}, {1.4, 180}}},
    {"Rings",
     kFixed + "pattern='3' count='3' turns='2' wait='0.4'",
     1,
     {{0, 0}, {0, 120}, {0, 240}, {0.4, 0}, {0.4, 120}, {0.4, 240}}},
    {"Spiral",
     kFixed + "pattern='5' count='4' span='0.5' start='10' wait='0.1' pause='1'",
     1.5,
     {{0, 190}, {0.1, 235}, {0.2, 280}, {0.3, 325}, {1.4, 190}}},
    {"SweepWalksTheMuzzles", kFixed + "pattern='6' count='2' wait='0.1'", 1, {{0, 180, 0}, {0.1, 180, -1}}},
    {"UnknownFixedPattern", kFixed + "pattern='7'", 1, {}},
};

class GunPattern : public Guns, public testing::WithParamInterface<PatternCase> {};

TEST_P(GunPattern, FiresOnTime) {
    // Straight below the host, so that aimed guns also fire along 180.
    PlaceShip({0, -5});
    Mount(GetParam().gun);
    const std::vector<Firing> shots = Watch(GetParam().seconds);
    // An assertion, because the loop below indexes both lists by the same number.
    ASSERT_EQ(shots.size(), GetParam().shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        // Much finer than a frame, so each shot must come in exactly the expected one.
        EXPECT_NEAR(shots[i].time, GetParam().shots[i].time, 0.001);
        EXPECT_NEAR(shots[i].heading, GetParam().shots[i].heading, 0.01);
        EXPECT_NEAR(shots[i].x, GetParam().shots[i].x, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(, GunPattern, testing::ValuesIn(kPatterns), [](const auto& row) { return row.param.name; });

TEST_F(Guns, ScatterSpreadsOverTenWholeDegrees) {
    Mount(kFixed + "pattern='4' count='100' turns='2' wait='0.2'");
    std::set<long> headings;
    const std::vector<Firing> shots = Watch(1);
    for (const Firing& shot : shots) headings.insert(std::lround(shot.heading));
    EXPECT_EQ(shots.size(), 200u);
    // From 5 degrees below 180 to 4 above it, so ten values and not eleven. With 200 shots each of
    // them is all but sure to turn up.
    EXPECT_THAT(headings, testing::ElementsAre(175, 176, 177, 178, 179, 180, 181, 182, 183, 184));
}

TEST_F(Guns, OnlyABossSilencesItsGunsAgain) {
    EnemyBase& unit = Mount(kFixed + "pause='1'");
    // Its muzzle puts the boss's shots at x = -1 and the unit's at 0, which tells them apart
    // below.
    EnemyBase& boss = Mount("template='fixed_gun' muzzles='1 0 0' boss='..' pause='1'");
    unit._checkFire = boss._checkFire = false;
    EXPECT_EQ(Watch(1).size(), 0u);
    unit._checkFire = boss._checkFire = true;
    EXPECT_EQ(Watch(0.5).size(), 2u);
    unit._checkFire = boss._checkFire = false;
    // After losing its clearance the unit still fires its next shot, 1 s after the first, while
    // the boss's gun stays silent.
    EXPECT_THAT(Watch(1), testing::ElementsAre(testing::Field(&Firing::x, testing::FloatNear(0, 0.01f))));
    boss._checkFire = true;
    // One shot from each: the boss's gun resumes, and the unit's never stopped.
    EXPECT_EQ(Watch(1).size(), 2u);
}

TEST_F(Guns, AHoldingTurretKeepsItsAimUntilItsCycleEnds) {
    PlaceShip({0, -1});
    Mount(kAimed + "count='2' wait='0.2' hold='true' pause='0.2'");
    // Lets the first shot of the cycle go, aimed straight down, before the ship moves.
    Watch(0.1);
    PlaceShip({3, 0});
    const std::vector<Firing> shots = Watch(0.6);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0].heading, 180, 0.01);
    // The second shot of the cycle keeps 180. The next cycle begins 0.2 + 0.2 + 0.2 = 0.6 s after
    // the first and aims anew, from (0, 3) to (3, 0), which is 225.
    EXPECT_NEAR(shots[1].heading, 225, 0.01);
}

}  // namespace
