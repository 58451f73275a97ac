/*
 * Plays a new profile's whole first session by pressing only what the game points at, then checks
 * that finishing, skipping or relaunching leaves a playable game. Follow makes the presses, Reach
 * goes on to where the next one is asked for, and both wait through AwaitPrompt. The running total
 * in presses stands for the current step, so a test that passes over steps has to move it by hand.
 */
#include "engine/ui/widget.h"
#include "shell/profile.h"
#include "support/battle_test.h"

namespace {

// A new player, who presses what the game points at and nothing else.
class FirstRun : public BattleTest {
protected:
    // Presses so far: 1 is the gift's claim.
    static constexpr const char* kAdClose = "AdInterstitial/AdClose";
    static constexpr int kAtFirstMap = 2, kAtHitPoint = 11, kAtShield = 12, kFlying = 16, kAtSlotGift = 18,
                         kAllPresses = 23;

    FirstRun() { Load("Menu"); }

    // What the player is being asked to press, if anything.
    const char* Prompt() {
        // The ad comes first in the list, so it wins over a lesson lying under it. A node counts
        // only when nothing obstructs it. The result is one of these same pointers, which lets
        // AwaitPrompt compare it with kAdClose by address.
        for (const char* node :
             {kAdClose, "FirstGift/Window/Action/Claim", "BonusPopup/Window/Collect", "Tutorial/Spot"})
            if (Shown(node) && Obstacle(Find(node)).empty()) return node;
        return nullptr;
    }

    // An ad that comes up over a lesson is closed at once, and is no press of the lessons'.
    void AwaitPrompt() {
        ASSERT_TRUE(Until([&] { return Prompt() != nullptr; }, 15)) << "after press " << presses;
        // The prompt is read again after this pause, because an ad can come up over a lesson that
        // was pressable a moment ago.
        Wait(0.3);
        if (Prompt() != kAdClose) return;
        CloseAd();
        // Waits afresh for what lay under the ad. A second ad is closed in the same way.
        AwaitPrompt();
    }

    // The argument is a total, not a number of further presses: Follow(5) after Follow(3) makes
    // two, and a total already reached makes none.
    void Follow(int untilPress) {
        while (presses < untilPress && !HasFatalFailure()) {
            // Nothing is asked for while the battle runs, so it has to end before the next prompt
            // can come. The check on decided() keeps it from being ended twice when Reach has
            // already done so.
            if (presses == kFlying && !battle().decided()) EndBattle();
            ASSERT_NO_FATAL_FAILURE(AwaitPrompt());
            Tap(Prompt());
            Wait(0.3);
            ++presses;
        }
    }

    // The box count is set and the shield dropped before the kill, since the kill is what decides
    // the battle.
    void EndBattle() {
        battle()._countBoxSilver = boxes;
        battle().ButtonMouseUp();
        ship()._isShiel = false;
        KillShip();
    }

    // Goes to the point at which press number `press` + 1 is asked for.
    void Reach(int press) {
        Follow(press);
        // Follow stops as soon as the total is reached, before its own call of EndBattle, so the
        // battle is ended here.
        if (press == kFlying) EndBattle();
        AwaitPrompt();
    }

    void ExpectCompleted() {
        ASSERT_TRUE(Until([&] { return InScene("SelectMap"); }, 5));
        EXPECT_FALSE(Profile::IsFirstRun());
        EXPECT_FALSE(Shown("Tutorial"));
        EXPECT_EQ(prefs().GetInt("IdMinigunLeft"), 0) << "open, and nothing equipped";
        for (int item = 0; item < 7; ++item) EXPECT_EQ(prefs().GetInt("Item" + std::to_string(item)), 0) << item;
    }

    // From wherever the game stands, by the player's own means, to a hub with an open left slot and on to a map.
    void ExpectPlayable() {
        EXPECT_FALSE(Profile::IsFirstRun());
        EXPECT_FALSE(Shown("Tutorial"));
        EXPECT_GT(engine::Time::scale, 0);
        if (GameManager::Instance && !Shown("EndScreen")) Play("tap Hud/Pause\nwait 0.3\ntap GiveUp");
        if (Shown("EndScreen")) Play("tap OpenAll\ntap Results/Home");
        // Shown alone is not enough, as a popup or panel can lie over a visible Fight button.
        const auto inHub = [&] { return Shown("Main/Fight") && Obstacle(Find("Main/Fight")).empty(); };
        for (int tries = 0; tries < 12 && !inHub(); ++tries) {
            // A bonus popup is collected; whatever else is in the way is left with the back key,
            // for at most 12 tries.
            Shown("BonusPopup") ? Tap("BonusPopup/Window/Collect") : Back();
            Wait(2);
        }
        EXPECT_EQ(prefs().GetInt("IdMinigunLeft"), 0);
        Play("tap Main/Fight\nuntil scene SelectMap\nwait 0.1\ntap Map0\nwait 0.3\ntap Fight\nuntil scene World1");
    }

    int presses = 0;
    // Silver boxes that EndBattle credits to the player; with 0 the lesson about them is passed
    // over.
    int boxes = 2;
};

// Makes kAllPresses public, because the instantiation below names it from outside the class.
class AtEveryStep : public FirstRun, public testing::WithParamInterface<int> {
public:
    using FirstRun::kAllPresses;
};
// Range leaves out its end, so the steps run from 0 to 22: the state before each of the 23
// presses.
INSTANTIATE_TEST_SUITE_P(FirstRun, AtEveryStep, testing::Range(0, AtEveryStep::kAllPresses));

TEST_P(AtEveryStep, SkippingLeavesAPlayableGame) {
    Reach(GetParam());
    Play("tap Skip\nwait 0.3");
    ExpectPlayable();
}

TEST_P(AtEveryStep, RelaunchingLeavesAPlayableGame) {
    Reach(GetParam());
    Relaunch(60);
    Play("until tappable Start\ntap Start\nuntil scene TapToStart\ntap Start\nuntil scene Menu\nwait 0.5");
    // The gift is paid when it is shown, so even a relaunch before its claim must not offer it
    // again.
    EXPECT_FALSE(Shown("FirstGift"));
    ExpectPlayable();
}

TEST_F(FirstRun, GoesOnAfterTheBackgroundAndIgnoresTheBackKeyAtEveryStep) {
    const auto interrupt = [&] {
        // A lesson may have changed the time scale, so Resume has to bring back this value and not
        // simply 1.
        const float timeScale = engine::Time::scale;
        Back();
        Background(60);
        Wait(0.3);
        ASSERT_TRUE(Profile::IsFirstRun()) << "after press " << presses;
        if (!Shown("Paused")) return;
        EXPECT_FALSE(Shown("Restart") || Shown("GiveUp"));
        Tap("Resume");
        EXPECT_EQ(engine::Time::scale, timeScale) << "after press " << presses;
    };
    for (int press = 0; press < kAllPresses && !HasFatalFailure(); ++press) {
        Follow(press);
        // This step is interrupted twice: here in mid-flight, and again below once Reach has ended
        // the battle and a prompt is up.
        if (press == kFlying) interrupt();
        Reach(press);
        interrupt();
    }
    Follow(kAllPresses);
    ExpectCompleted();
}

TEST_F(FirstRun, OnlyTheTargetAndSkipTakeAPressAndTheCardCoversNeither) {
    for (int press = 1; press < kAllPresses; ++press) {
        Reach(press);
        if (press == kAtSlotGift || !Shown("Tutorial/Arrow")) continue;
        SCOPED_TRACE(press);
        const engine::Object& overlay = Find("Tutorial");
        // Probes a grid of points half a unit apart and asks which widget would take a press at
        // each.
        for (float x = -3.9f; x < 4; x += 0.5f) {
            for (float y = -6; y < 7; y += 0.5f) {
                const engine::Object& taker = engine::Widget::At({x, y})->object();
                ASSERT_TRUE(&taker == &overlay || taker.parent() == &overlay) << taker.path();
                const bool underCard = Find("Tutorial/Card").Covers({x, y});
                // Under the card only the overlay itself may take the press, so the card hides
                // neither the target nor Skip, and the arrow's head must not lie there either.
                ASSERT_FALSE(underCard && (&taker != &overlay || Find("Arrow/Head").Covers({x, y})));
            }
        }
    }
}

TEST_F(FirstRun, PassesOverTheBoxesWhenNoneWasCollected) {
    boxes = 0;
    Reach(kFlying);
    EXPECT_EQ(Profile::_countTutorial, 15);
    // Without boxes one press is never asked for, so the session is complete after 22.
    Follow(kAllPresses - 1);
    ExpectCompleted();
}

TEST_F(FirstRun, SurvivesABattleThatEndsUnderALesson) {
    Reach(kAtShield);
    EndBattle();
    Step();
    EXPECT_FALSE(Shown("Tutorial"));
    // The battle's end did away with the remaining flight lessons, so the total jumps from 12 to
    // 16. Follow then finds the battle decided and leaves it alone.
    presses = kFlying;
    Follow(kAllPresses);
    EXPECT_FALSE(Profile::IsFirstRun());
}

TEST_F(FirstRun, ItemsWaitForTheirLessons) {
    Follow(kAtHitPoint);
    ASSERT_TRUE(Until([&] { return GameManager::Instance && PlayerControl::_instance && ship().acceptAttack; }, 10));
    for (const char* item : {"ItemButtons/Shield", "ItemButtons/Bomb", "ItemButtons/Super"}) Tap(item);
    // Each stock still holds the gift's single item, so the early taps used nothing up.
    for (const char* stock : {"Item4", "Item5", "Item6"}) EXPECT_EQ(prefs().GetInt(stock), 1);
    Follow(kAllPresses);
    ExpectCompleted();
}

TEST_F(FirstRun, ThePressThatClosesTheLessonsAlreadySteers) {
    Reach(kFlying - 1);
    Play("press 360 900\nmove 450 900\nwait 0.1\nexpect hidden Tutorial");
    // The finger moves 90 pixels to the right, which is one world unit.
    EXPECT_NEAR(ship().object().position().x, 1, 0.01);
    EXPECT_EQ(engine::Time::scale, 1);
}

TEST_F(FirstRun, ASwipeCannotScrollTheFirstMapAway) {
    Reach(kAtFirstMap);
    Play("press 600 1150\nmove 100 1150\nrelease\nwait 1\nexpect tappable Tutorial/Spot");
}

TEST_F(FirstRun, TheGiftIsPaidAsItIsShown) {
    const auto expectOneOfEach = [&] {
        for (int item = 0; item < 7; ++item) EXPECT_EQ(prefs().GetInt("Item" + std::to_string(item)), 1) << item;
    };
    ASSERT_TRUE(Shown("FirstGift"));
    expectOneOfEach();
    Follow(1);
    expectOneOfEach();
}

}  // namespace
