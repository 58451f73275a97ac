#include "battle/hud/give_way.h"
#include "support/battle_test.h"

using namespace engine;

namespace {

// The HUD's figures fade while an enemy is beneath them, and come back once it has gone.
class HudGivesWay : public BattleTest {
protected:
    static EnemySlot ParkedAt(float x, float y) {
        EnemySlot slot = Sitters(1);
        slot._pos = {x, y, 0};
        return slot;
    }
    float OpacityOf(std::string_view node) { return Find(node).opacity; }
};

TEST_F(HudGivesWay, ToAnEnemyParkedBeneathIt) {
    Begin(0, {WaveOf(ParkedAt(2.9f, 4.8f)), WaveOf(ParkedAt(-2.6f, 6.3f))});
    AwaitListed(1);
    Wait(0.5);
    EXPECT_NEAR(OpacityOf("ComboPlace"), GiveWay::kFaded, 0.01);  // under the combo counter
    for (const char* clear : {"Status", "Hud/Score", "Hud/Pause", "Shield"}) EXPECT_EQ(OpacityOf(clear), 1) << clear;

    // It answers in the ready pause too, where the battle runs slowly and the fade does not.
    Kill();
    AwaitListed(1);
    Play("press 360 900\nrelease");
    Wait(0.25);
    EXPECT_NEAR(OpacityOf("Status"), GiveWay::kFaded, 0.01);  // under the ship's portrait and health
    EXPECT_EQ(OpacityOf("ComboPlace"), 1);
}

// While saves fail, the notice stands above the ads banner, where the ship flies: it fades under the ship or an enemy,
// but stays in view, and comes back once the way is clear.
TEST_F(HudGivesWay, TheSaveNoticeToTheShipAndToEnemiesBeneathIt) {
    Play("saves fail full");
    Begin(0, {WaveOf(ParkedAt(2.6f, -5.8f))});
    const auto notice = [this] { return Find("ProfileNotice").opacity * Find("ProfileNotice/Plate").opacity; };
    Play("press 360 700\nmove 360 400\nmove 360 100");
    AwaitListed(1);  // one sits in the notice's right end
    Wait(0.5);
    ASSERT_TRUE(Shown("ProfileNotice/Plate"));
    EXPECT_NEAR(notice(), GiveWay::kFaded, 0.01);
    Kill();
    Wait(0.5);
    EXPECT_EQ(notice(), 1);  // the ship is high up

    Play("move 360 500\nmove 360 900\nmove 360 1270\nwait 0.5");
    ASSERT_LT(ship().object().position().y, -5.6f);  // down in the band above the banner
    EXPECT_NEAR(notice(), GiveWay::kFaded, 0.01);
    Play("move 360 900\nmove 360 500\nwait 0.5\nrelease");
    EXPECT_EQ(notice(), 1);
    EXPECT_TRUE(Shown("ProfileNotice/Plate"));  // all along, as saves still fail
}

}  // namespace
