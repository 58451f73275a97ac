/*
 * Plays battles in simulated time, through waits, taps and scripted touches, and checks what the
 * player gains, sees and can do. The pickup tests start map 0 in their set-up, while the score and
 * pause tests choose a map, and sometimes waves, in each test. Results are read back from the
 * battle and ship state, the stored preferences, the shown texts and Time::scale, which tells a
 * full stop (0) from the ready pause (0.15), the slow end of a battle (0.25) and normal play (1).
 */
#include "battle/hud/combo.h"
#include "battle/pickup.h"
#include "shell/audio_control.h"
#include "support/battle_test.h"

using namespace engine;

namespace {

class Pickups : public BattleTest {
protected:
    void SetUp() override { Begin(0); }
    static ItemControl& DropNearShip(Name name, float x, float y) {
        return ItemControl::Drop(name, ship().object().position() + Vec3(x, y, 0));
    }
};

TEST_F(Pickups, EachKindHasItsEffectOnce) {
    // Two silver boxes fall together and must both count. Of the two power items only the plain
    // one raises CountItemBullet, so it ends at 1 and not 2.
    for (const char* name : {"ItemPower", "ItemPowerMax", "BoxSilver", "BoxSilver", "BoxGolden"})
        DropNearShip(name, 0.7f, 2);
    Wait(2);
    EXPECT_EQ(ship().CountItemBullet, 1);
    EXPECT_TRUE(ship().isSuper);
    EXPECT_EQ(battle()._countBoxSilver, 2);
    EXPECT_EQ(battle()._countBoxGolden, 1);

    DropNearShip("ItemPower", 0, 1);  // the same one again, from the pool
    Wait(1);
    EXPECT_EQ(ship().CountItemBullet, 2);
}

TEST_F(Pickups, FallPastTheShipUnlessTheMagnetIsArmed) {
    // The item is pooled, so the reference can still be read after the item has left play.
    const Object& missed = DropNearShip("ItemPower", 2, 3).object();
    Wait(4);
    EXPECT_FALSE(missed.active());
    EXPECT_EQ(ship().CountItemBullet, 0);

    audioControl::Instance->_checkItem[audioControl::kMagnet] = true;
    // This one starts farther off than the missed one, both sideways and upwards, yet must arrive
    // within 0.7 s, which a plain fall cannot explain.
    DropNearShip("ItemPower", 3, 6);
    Wait(0.7);
    EXPECT_EQ(ship().CountItemBullet, 1);
}

TEST_F(Pickups, VanishASecondAfterTheWin) {
    const Object& token = DropNearShip("BoxSilver", 3, 9).object();
    Kill();
    const double won = Time::now();
    ASSERT_TRUE(Until([&] { return !token.active(); }));
    EXPECT_NEAR(Time::now() - won, 1.25, 0.1);
    // The box vanished without being collected, so it must not be counted.
    EXPECT_EQ(battle()._countBoxSilver, 0);
}

class Score : public BattleTest {};

TEST_F(Score, KillsAreMultipliedByTheComboUntilItLapses) {
    Begin(0, {WaveOf(Sitters(3))});
    // Raises half a second apart keep the combo alive; the wait of 1.5 s further down is long
    // enough to end it.
    for (int hit = 0; hit < 3; ++hit) {
        ComboControl::_comboControl->Combo();
        Wait(0.5);
    }
    Kill();
    EXPECT_EQ(TextOf("Hud/Score"), "204");  // four hits, and 50 four times
    Wait(1.5);
    Kill();
    // 204 plus a single hit and a single 50: the multiplier is back to one.
    EXPECT_EQ(battle()._score, 255);
}

TEST_F(Score, TheMissionBannerComesAndGoes) {
    Begin(0);
    battle().CallNotiMission(13, "Hangar");
    battle().CongCoin(10, 1);  // which must not strand it
    Wait(1);
    EXPECT_NEAR(Find("MissionBanner").localPosition().y, -48.9, 0.01);
    EXPECT_EQ(TextOf("BannerText"), "Upgrade 1 time");
    // The second call comes while the first banner is still down, and its text must replace the
    // old one at once.
    battle().CallNotiMission(100, "Shop");
    EXPECT_EQ(TextOf("BannerText"), "The pack's contents are now yours.");
    Wait(3);
    EXPECT_NEAR(Find("MissionBanner").localPosition().y, 82.7, 0.01);
}

class Pauses : public BattleTest {};

TEST_F(Pauses, ThePressThatResumesAlsoDrags) {
    Begin(35);
    Play("press 360 900\nrelease");
    EXPECT_FLOAT_EQ(Time::scale, 0.15f);
    // Map ids count from 0 with ten levels to a world: 35 is 3 * 10 + 5, hence world 4, level 6.
    EXPECT_EQ(TextOf("Card/Level"), "Level 4-6");

    Tap("Pause");
    EXPECT_EQ(Time::scale, 0);
    Tap("Resume");
    EXPECT_FLOAT_EQ(Time::scale, 0.15f);

    const float x = ship().object().position().x;
    // One and the same press ends the ready pause and begins the drag; its 90 pixels to the right
    // move the ship by one unit.
    Play("press 360 900\nmove 450 900");
    EXPECT_EQ(Time::scale, 1);
    EXPECT_FALSE(Shown("ReadyPause"));
    EXPECT_NEAR(ship().object().position().x, x + 1, 0.01);
}

TEST_F(Pauses, TheReadyPauseNamesANormalMapByWorldAndLevelAndABonusMapByItsKind) {
    for (const auto& [map, title] : {std::pair{9, "Level 1-10"}, {1003, "Bonus Level"}}) {
        Begin(map);
        Play("press 360 900\nrelease");
        EXPECT_EQ(TextOf("Card/Level"), title) << map;
    }
}

// Paused during the countdown, the game must not come back at 15 % of its speed with nothing to press.
TEST_F(Pauses, ResumingAlwaysShowsTheReadyPause) {
    // The countdown is still running here, as the two assertions make sure, so the pause falls
    // before any ready pause has been shown.
    playtest::EnterBattle(*this, 0);
    ASSERT_TRUE(Until([this] { return Shown("Ready"); }, 10));
    ASSERT_FALSE(Shown("ReadyPause"));
    Tap("Pause");
    Tap("Resume");
    EXPECT_FLOAT_EQ(Time::scale, 0.15f);
    EXPECT_TRUE(Shown("ReadyPause"));
}

TEST_F(Pauses, ThePauseCanBeReadWhileTheWindowIsOutOfFocus) {
    Begin(0);
    app().Handle({platform::InputEvent::Type::FocusLost});
    // No frame is stepped after the focus is lost, so the window must have its title and full
    // opacity at once. A fade that needed frames would leave it unreadable.
    EXPECT_EQ(TextOf("Paused/Window/Title"), "PAUSED");
    EXPECT_EQ(Find("Paused/Window").opacity, 1);
}

TEST_F(Pauses, ADecidedBattleGoesOnAtItsOwnPace) {
    Begin(0);
    Kill();
    Step(2);
    Background(5);
    Tap("Resume");
    // Resuming returns to the slow motion of the won battle, not to the 0.15 of the ready pause,
    // which would wait for a press that no longer matters.
    EXPECT_FLOAT_EQ(Time::scale, 0.25f);
    EXPECT_FALSE(Shown("ReadyPause"));

    AwaitEndScreen();
    // Once the end screen is up, going to the background must not open the pause window or touch
    // the time scale.
    Background(5);
    EXPECT_EQ(Time::scale, 1);
    EXPECT_FALSE(Shown("Paused"));
}

TEST_F(Pauses, ItemsAreKeptBeforePlayAndAfterDeath) {
    prefs().SetInt("Item5", 2);
    playtest::EnterBattle(*this, 0);
    // The first tap comes before the ship can be attacked and the second after its death; neither
    // may use up one of the two bombs.
    Tap("ItemButtons/Bomb");
    ASSERT_TRUE(Until([] { return ship().acceptAttack; }));
    KillShip();
    Tap("ItemButtons/Bomb");
    EXPECT_EQ(prefs().GetInt("Item5"), 2);
}

}  // namespace
