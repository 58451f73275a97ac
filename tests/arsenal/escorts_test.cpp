/*
 * Tests wing guns and sidekicks as parts of a battle. The first group equips one escort at a
 * chosen level, beside a ship whose damage is 0, and compares its volleys, beams and movement with
 * the tables of the content data or with fixed figures. Its guns stay silent until EnableTouch is
 * called, so a test sets up its scene before that. The second group launches a ship with chosen
 * guns and sidekick, and follows them through super mode, victory, the ship's death and a boss
 * fight.
 */
#include "arsenal/escort_battle.h"
#include "support/battle_test.h"

using namespace engine;

namespace {

constexpr int kSuper = -1;  // in place of a level: level 4 in super mode

class Escorts : public EscortBattle {
protected:
    // The frames in which it fires its first two volleys; shots at most `gap` frames apart are one volley.
    std::array<std::vector<int>, 2> TwoVolleys(float damage, int gap) {
        std::array<std::vector<int>, 2> volleys;
        for (int frame = 0, last = 0, volley = 0; frame < 240; ++frame) {
            Step();
            for (const Bullet& shot : TakeShots("minigun")) {
                EXPECT_EQ(shot.damage, damage);
                // The shot that would open a third volley ends the search, which proves the second
                // complete. With a gap of 8, shots at frames 0, 8 and 16 are one volley, because
                // each is measured from the one before, not from the first.
                if (!volleys[0].empty() && frame - last > gap && ++volley == 2) return volleys;
                volleys[volley].push_back(last = frame);
            }
        }
        return volleys;
    }

    // Seconds for which the dummy goes on being hurt (or spared), from now.
    double SecondsWhileHurt(const EnemyBase& dummy, bool hurt) {
        const double start = Time::now();
        float before = dummy.hp;
        Step();
        // `before` takes the new health in the same step that compares it with the old, so every
        // frame is judged against the frame just before it. The first frame whose state differs
        // from `hurt` ends the count; 20 s is the limit.
        Until([&] { return (dummy.hp < std::exchange(before, dummy.hp)) != hurt; }, 20);
        return Time::now() - start;
    }
};

TEST_F(Escorts, FireByTheirTablesAndDealWhatTheHangarShows) {
    const struct {
        Item item;
        // Level, or kSuper, and the number of shots in one volley.
        std::vector<std::pair<int, std::size_t>> shotsByLevel;
        int gap = 0;  // frames: the most between two shots of a burst
    } cases[] = {
        {{kWingGun, 1}, {{0, 2}, {1, 3}, {2, 3}, {3, 2}, {4, 4}, {6, 4}, {7, 5}, {9, 5}, {kSuper, 5}}},
        {{kWingGun, 2}, {{0, 2}, {9, 5}, {kSuper, 7}}, 8},
        {{kWingGun, 3}, {{0, 2}, {9, 4}, {kSuper, 5}}, 8},
        {{kWingGun, 5}, {{1, 3}, {2, 4}, {4, 4}, {5, 5}, {6, 5}, {7, 6}, {kSuper, 6}}},
        {{kWingGun, 6}, {{0, 1}, {9, 1}, {kSuper, 1}}},
        {{kWingGun, 7}, {{2, 1}, {3, 2}, {6, 2}, {7, 3}, {kSuper, 4}}},
        {{kWingGun, 8}, {{0, 1}, {9, 1}, {kSuper, 1}}},
        {{kSidekick, 1}, {{2, 1}, {3, 2}, {8, 2}, {9, 3}, {20, 3}, {kSuper, 4}}},
        {{kSidekick, 2}, {{4, 1}, {5, 2}, {9, 2}, {10, 3}, {kSuper, 3}}},
        {{kSidekick, 3}, {{0, 3}, {20, 5}, {kSuper, 6}}, 8},
        {{kSidekick, 5}, {{0, 1}, {20, 1}, {kSuper, 1}}},
        {{kSidekick, 6}, {{0, 1}, {20, 1}, {kSuper, 1}}},
        {{kSidekick, 7}, {{0, 1}, {20, 1}, {kSuper, 1}}},
    };
    for (const auto& [item, shotsByLevel, gap] : cases) {
        for (const auto& [row, shots] : shotsByLevel) {
            SCOPED_TRACE(Format("{} at {}", item.name(), row));
            const int level = row == kSuper ? 4 : row;
            Equip(item, level);
            ASSERT_TRUE(TakeShots("minigun").empty()) << "before play begins";
            // Super mode starts before the touch, so the very first volley is already a super one.
            if (row == kSuper) ship().ItemSuper();
            ship().EnableTouch();

            // Super mode is held to the damage of level 4, while its interval is the last entry of
            // the table.
            const auto [first, second] = TwoVolleys(ShownDamage(item, level), gap);
            ASSERT_EQ(first.size(), shots);
            ASSERT_FALSE(second.empty());
            EXPECT_EQ(first[0], 0);
            const std::vector<float> intervals = Table(item.name() + "Interval");
            // The rockets' interval is the pause after the wait that follows the last of them.
            const int from = item.name() == "wingGun2" ? first.back() + first[1] : 0;
            // For the rockets, first[1] is the wait between two of them: with shots at frames 0
            // and 6, say, the pause would count from frame 12.
            EXPECT_NEAR((second[0] - from) * kFrameSeconds, row == kSuper ? intervals.back() : intervals[level], 0.025);
        }
    }
}

TEST_F(Escorts, SurviveADamagedProfile) {
    // A level above the top of a wing gun becomes 9 and a negative sidekick level becomes 0; an id
    // without an escort gives none.
    Equip({kWingGun, 6}, 500);
    EXPECT_EQ(ship()._miniL->_lvBullet, 9);
    Equip({kSidekick, 5}, -3);
    EXPECT_EQ(SlotMinigunBase::_instance->_lvBullet, 0);
    for (const int id : {-1, 0, 9}) {
        Equip({kWingGun, id}, 0);
        EXPECT_FALSE(ship()._miniL);
        Equip({kSidekick, id}, 0);
        EXPECT_FALSE(SlotMinigunBase::_instance);
    }
}

TEST_F(Escorts, WingGunsTrailTheirAnchors) {
    Equip({kWingGun, 1}, 0);
    const Object& gun = ship()._miniL->object();
    Wait(1);
    const float before = gun.position().x;
    EXPECT_NEAR(before, ship()._posMinigunLeft->position().x, 0.001);
    ship().object().Move({2, 0, 0});
    Step();
    // One frame closes a quarter of the distance: 0.5 of the 2 units that the ship jumped.
    EXPECT_NEAR(gun.position().x - before, 0.5, 0.001);
}

TEST_F(Escorts, SidekicksRoamOnlyWhileTheFingerIsDown) {
    Equip({kSidekick, 3}, 0);
    const Object& drone = SlotMinigunBase::_instance->object();
    EXPECT_EQ(drone.position(), Vec3(0, -5, 0));
    ship().EnableTouch();
    EXPECT_TRUE(Until([&] { return drone.position().x >= 2.5f; }, 2));
    EXPECT_TRUE(Until([&] { return drone.position().x < 0; }, 2));
    // The drone is on its way left here; it finishes that leg and then stays at the edge.
    ship().isMove = false;
    Time::scale = GameManager::kReadyPauseTimeScale;
    Wait(2);
    const Vec3 rest = drone.position();
    EXPECT_LE(rest.x, -2.5f);
    Wait(1);
    EXPECT_EQ(drone.position(), rest);
}

TEST_F(Escorts, TheWingBeamPulsesAndBurnsThroughTheFirstSuperMode) {
    Equip({kWingGun, 4}, 0);
    prefs().SetInt("Ultimate0", 4);
    const EnemyBase &near = Place({-1.3f, 2}), &behind = Place({-1.3f, 4});
    ship().EnableTouch();
    Step();
    // A beam hurts in every frame, with a fifteenth of the damage that the hangar shows.
    EXPECT_NEAR(Taken(near), ShownDamage({kWingGun, 4}, 0) / 15, 0.01);
    EXPECT_NEAR(SecondsWhileHurt(near, true), 1.25, 0.05);
    EXPECT_NEAR(SecondsWhileHurt(near, false), 1, 0.05);
    ship().ItemSuper();
    EXPECT_NEAR(SecondsWhileHurt(near, true), 6, 0.05);
    EXPECT_NEAR(SecondsWhileHurt(near, false), 1, 0.05);
    ship().ItemSuper();
    EXPECT_NEAR(SecondsWhileHurt(near, true), 1.25, 0.05);
    EXPECT_EQ(Taken(behind), 0);
}

TEST_F(Escorts, TheSidekickBeamHoldsTheNearestEnemyUntilItIsGone) {
    Equip({kSidekick, 4}, 0);
    EnemyBase &far = Place({3, 5}), &near = Place({-3, 1});
    Step(2);
    ship().EnableTouch();
    Wait(0.5);
    // The near enemy is now further off than the other, yet the beam must stay on it: 15 frames
    // deal the shown damage once.
    near.object().SetPosition({-3, 6.5f, 0});
    const float before = Taken(near);
    Step(15);
    EXPECT_NEAR(Taken(near) - before, ShownDamage({kSidekick, 4}, 0), 0.2);
    EXPECT_EQ(Taken(far), 0);

    near.object().Hide();
    battle().RemoveEnemy(near);
    Step(2);
    Time::scale = 0;
    const float paused = Taken(far);
    Step(5);
    EXPECT_GT(paused, 0);
    EXPECT_EQ(Taken(far), paused);
}

class EscortedShip : public BattleTest {
protected:
    void Launch(int gun, int sidekick, std::vector<Wave> waves = {WaveOf(Sitters(1))}) {
        playtest::EnterBattle(*this, 0);
        for (const char* slot : {"IdMinigunLeft", "IdMinigunRight"}) prefs().SetInt(slot, gun);
        prefs().SetInt("IdSidekick", sidekick);
        Begin(0, std::move(waves));
    }
    static std::vector<std::string> Looks() {
        std::vector<std::string> states;
        for (Object* escort :
             {&ship()._miniL->object(), &ship()._miniR->object(), &SlotMinigunBase::_instance->object()})
            states.push_back(escort->Find("Art")->Get<Animator>().state().str());
        return states;
    }
};

TEST_F(EscortedShip, TakesItsEscortsThroughSuperModeAndAwayAtTheWin) {
    EnemySlot tough = Sitters(1);
    // Enough health to outlast super mode, so that the win comes only with Kill below.
    tough._hp = 1e5f;
    Launch(1, 4, {WaveOf(tough)});
    ship().ItemSuper();
    Wait(1);
    EXPECT_THAT(Looks(), testing::Each("Idle-Super"));
    Wait(ship()._timeUltimate);
    EXPECT_THAT(Looks(), testing::Each("Idle-Normal"));

    Kill();
    AwaitEndScreen();
    EXPECT_GT(ship()._miniR->object().position().y, 10);
    EXPECT_GT(SlotMinigunBase::_instance->object().position().y, 10);
    EXPECT_FALSE(Shown("Sidekick/Beam"));
}

TEST_F(EscortedShip, LosesThemWhenItDies) {
    Launch(2, 3);
    ship().ItemSuper();  // which ends after they are gone
    KillShip();
    Step();
    EXPECT_FALSE(ship()._miniL || ship()._miniR);
    EXPECT_FALSE(SlotMinigunBase::_instance->object().active());
    EXPECT_TRUE(Shown("EffSlotDie"));
    Wait(12);
}

TEST_F(EscortedShip, CannotBurnABossNorHeapBombsOnIt) {
    const auto hurtIn = [&](int gun, int sidekick) {
        EnemySlot boss = Boss();
        // Neither the boss nor the ship does damage, so any loss of the boss's health comes from
        // the escorts.
        boss._damge = 0;
        Launch(gun, sidekick, {WaveOf(boss)});
        ship()._damge = 0;
        AwaitBoss();
        const float before = Boss1Controll::_instance->_hp;
        Wait(20);
        return before - Boss1Controll::_instance->_hp;
    };
    EXPECT_EQ(hurtIn(4, 4), 0);
    const float bombs = hurtIn(0, 5);
    EXPECT_GT(bombs, 0);
    // Bombs grind an ordinary enemy in every frame of contact; this bound keeps their total on a
    // boss below ten times that of another sidekick.
    EXPECT_LT(bombs, 10 * hurtIn(0, 3));
}

}  // namespace
