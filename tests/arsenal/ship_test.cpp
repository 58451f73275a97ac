/*
 * Checks the player's ship in a battle without waves: its stats, boosts, steering, shield, death
 * and victory, and then the side lasers of ship 5. Saved levels and picked boosts have to be set
 * before Enter, which builds the battle from them. Enter alone leaves the ship waiting, while
 * Begin also enables touch, after which it can be steered and fires. Time scale is checked often,
 * because lifting the finger, pausing, dying and winning each set it differently.
 */
#include "arsenal/quiet_battle.h"
#include "arsenal/ships/side_laser.h"
#include "enemies/bosses/boss.h"
#include "enemies/meteors/meteor.h"
#include "engine/render/image.h"
#include "shell/audio_control.h"

using namespace engine;

namespace {

class Ship : public QuietBattle {
protected:
    // Looks up the expected value in the game's own table, one word for each level from 0, so the
    // tests hold no copy of the numbers. A level beyond the table throws.
    float Stat(const char* table, int level) {
        const std::string text = app().content().Constant(table);
        return Parsed<float>(Words(text).at(level));
    }
    static Vec2 position() { return ship().object().position(); }
};

// Saved keys count ships from 0, so "Health2" belongs to ship 3. Levels out of range are clamped:
// 999 reads as 20 and -4 as 0.
TEST_F(Ship, TakesItsStatsFromItsOwnLevelsAndSurvivesADamagedProfile) {
    prefs().SetInt("Health2", 7);
    prefs().SetInt("Attack2", 999);
    prefs().SetInt("Ultimate2", -4);
    Enter(3);
    EXPECT_EQ(ship()._hp, Stat("ship3Health", 7));
    EXPECT_EQ(ship()._damge, Stat("ship3Attack", 20));
    EXPECT_EQ(ship()._timeUltimate, Stat("shipUltimate", 0));
}

TEST_F(Ship, BoostsDoubleItsHealthAndAddTwoPowerLevels) {
    Enter(1);
    // The first Enter makes sure that audioControl::Instance exists; the second starts a battle
    // with these picks.
    audioControl::Instance->_checkItem = {false, true, false, true};
    Enter(1);
    EXPECT_EQ(PlayerControl::_hpMax, 2 * Stat("ship1Health", 0));
    EXPECT_EQ(ship().CountItemBullet, 2);
    EXPECT_EQ(battle()._powerMain[2]->color, kWhite);
    EXPECT_NE(battle()._powerMain[3]->color, kWhite);

    // Two levels from the boost and five pickups would make 7, but the power stops at 6.
    for (int pickup = 0; pickup < 5; ++pickup) ship().UpPower();
    EXPECT_EQ(ship().CountItemBullet, 6);
}

TEST_F(Ship, IgnoresTheFingerAndHoldsItsFireUntilPlayBegins) {
    Enter(1);
    Press({360, 600});
    Move({450, 600});
    Release();
    EXPECT_EQ(position(), Vec2(0, -3));
    EXPECT_EQ(Time::scale, 1);
    EXPECT_TRUE(TakeShots("player1").empty());
}

TEST_F(Ship, MovesByTheFingersMovementAndStaysInsideTheScreen) {
    Begin(1);
    // Pressing away from the ship does not pull it there; only movement counts. Here 90 pixels are
    // one unit and screen y runs downwards, so 90 right and 90 up lead from (0, -3) to (1, -2).
    Press({200, 600});
    Move({290, 510});
    EXPECT_NEAR(Length(position() - Vec2(1, -2)), 0, 1e-4);
    Move({719, 1279});
    EXPECT_EQ(position(), Vec2(3.9f, -6.5f));
}

TEST_F(Ship, LiftingTheFingerSlowsTheGameButNeverWakesAPausedOne) {
    Begin(1);
    Press({360, 600});
    Release();
    EXPECT_FLOAT_EQ(Time::scale, 0.15f);
    EXPECT_TRUE(battle()._buttonPanel->active());

    Press({360, 600});
    EXPECT_EQ(Time::scale, 1);
    // Both the move and the release come during the pause: the ship must stay put, and the release
    // must not replace scale 0 with 0.15.
    battle().Pause();
    Move({500, 600});
    Release();
    EXPECT_EQ(Time::scale, 0);
    EXPECT_EQ(position(), Vec2(0, -3));
}

TEST_F(Ship, ASecondShieldOrSuperItemRestartsItsTime) {
    Begin(1);
    const auto useBoth = [] {
        ship().CreateShiel();
        ship().ItemSuper();
    };
    useBoth();
    Wait(2);
    useBoth();
    // By now more than a full term has passed since the first use but not since the second, so a
    // hit worth all the health is harmless only if the time was restarted.
    Wait(ship()._timeUltimate - 0.1);
    ship().Hit(ship()._hp);
    EXPECT_EQ(ship()._hp, PlayerControl::_hpMax);
    EXPECT_TRUE(ship().isSuper);

    Wait(0.2);
    ship().Hit(10);
    EXPECT_EQ(ship()._hp, PlayerControl::_hpMax - 10);
    EXPECT_FALSE(ship().isSuper);
}

TEST_F(Ship, DiesOnceAtExactlyZeroHealthAndTakesItsBoltsAlong) {
    Begin(2);
    Step(2);
    ASSERT_EQ(CountOut("player2", "Arc"), 1);
    ship().Hit(ship()._hp);
    // A hit on a dead ship must neither push the health below 0 nor set off a second explosion.
    ship().Hit(50);
    EXPECT_EQ(ship()._hp, 0);
    EXPECT_EQ(Time::scale, 0.5f);
    EXPECT_FALSE(ship().object().active());
    EXPECT_EQ(CountOut("enemy", "ExplosionPlayer"), 1);
    EXPECT_EQ(CountOut("player2", "Arc"), 0);
    EXPECT_TRUE(Until([&] { return battle()._scoreEndGame->active(); }, 15));
}

TEST_F(Ship, AfterTheWinIsUnhurtHoldsItsFireAndFliesOffToTheEndScreen) {
    Begin(1);
    Press({360, 600});
    battle()._checkWin = battle()._checkPointPause = true;
    // Clears the shots fired before the win, so that the empty pool a second later proves that
    // none came after it.
    TakeShots("player1");
    ship().Hit(1e6);
    Release();
    Wait(1);
    EXPECT_EQ(Time::scale, 0.25f);
    EXPECT_TRUE(TakeShots("player1").empty());
    EXPECT_TRUE(Until([&] { return battle()._scoreEndGame->active(); }, 6));
    EXPECT_EQ(position(), Vec2(0, 12));
}

TEST_F(Ship, EachOfTheSixBringsDownABossAndAMeteorAtItsWeakest) {
    for (int number = 1; number <= GameManager::kShips; ++number) {
        Begin(number);
        ship()._box->Hide();
        const auto destroys = [&](const Object& target) {
            return Until(
                [&] {
                    // Until evaluates this repeatedly, so the ship is put back under the target as
                    // the target moves.
                    ship().object().SetPosition({target.position().x, -6, 0});
                    return !target.active();
                },
                30);
        };
        battle()._countE = 100;  // so that the meteor ends no wave
        Object& meteor = MyPool::Create("stone", "Stone0");
        meteor.Get<StoneControl>().Init(0, {0, 1, 0}, {0, -3, 0}, 20);
        battle().AddEnemy(meteor.Get<StoneControl>());
        EXPECT_TRUE(destroys(meteor)) << "ship " << number;
        Object& boss = MyPool::Create("enemy", "Boss11");
        boss.Get<Boss1Controll>().Init(0, 0, {0, 9, 0}, 5, 500, 0);
        EXPECT_TRUE(destroys(boss)) << "ship " << number;
    }
}

// Ship 5 with nothing but its lasers; the left one burns along x = -0.53.
class SideLasers : public QuietBattle {
protected:
    void Light(int power, const std::string& objects = "") {
        Begin(5, objects);
        ship().CountItemBullet = power;
        // Hands back the ship's ordinary shots, which would otherwise add to the damage measured
        // on the dummies.
        beforeFrame = [this] { TakeShots("player5"); };
    }
    float DamageOver(const EnemyBase& dummy, int frames) {
        const float before = Taken(dummy);
        Step(frames);
        return Taken(dummy) - before;
    }
    // Counts the steps in which the left beam goes from no width to some. A beam already lit at
    // the start is not counted until it has gone dark and come back.
    int PulsesOver(double seconds) {
        int pulses = 0;
        for (int frame = 0; frame < seconds / kFrameSeconds; ++frame) {
            const bool dark = Get<SideBeam>("LaserLeft").width() == 0;
            Step();
            pulses += dark && Get<SideBeam>("LaserLeft").width() > 0;
        }
        return pulses;
    }
};

TEST_F(SideLasers, BurnTheFirstEnemyByTheFrameButNotWhileTimeStandsStill) {
    Light(3);
    // With a radius of 0.4 both dummies span x from -1.2 to -0.4, so both stand in the beam and
    // only the front one shields the other.
    const EnemyBase &front = Place({-0.8f, 2}), &behind = Place({-0.8f, 4});
    Step(10);
    EXPECT_NEAR(DamageOver(front, 15), ship()._damge, 0.1);
    EXPECT_EQ(Taken(behind), 0);
    EXPECT_FLOAT_EQ(Find("LaserLeft/Tip").position().x, Find("LaserLeft").position().x);

    Time::scale = 0;
    EXPECT_EQ(DamageOver(front, 15), 0);
}

TEST_F(SideLasers, AreStoppedByABoss) {
    Light(3, R"(<object name="Wall" tag="boss" layer="enemy"><BoxCollider size="4 1"/></object>)");
    EXPECT_EQ(DamageOver(Place({-0.8f, 4}), 50), 0);
    // The wall is 1 high around y = 0, so the beam should end at its lower edge, -0.5.
    EXPECT_NEAR(Find("LaserLeft/Tip").position().y, -0.5, 0.15);
}

TEST_F(SideLasers, GoAwayAfterSuperModeBelowPowerThreeAndOtherwisePulseAsBefore) {
    for (int power : {2, 3}) {
        Light(power);
        ship().ItemSuper();
        EXPECT_EQ(PulsesOver(ship()._timeUltimate - 0.1), 1);
        Wait(0.5);
        EXPECT_EQ(Find("LaserLeft").active(), power == 3);
    }
    // Runs on from the last pass of the loop, at power 3, so 3 has to stay last in the list. Three
    // cycles of 2.6 seconds give three pulses.
    EXPECT_EQ(PulsesOver(3 * 2.6), 3);
}

}  // namespace
