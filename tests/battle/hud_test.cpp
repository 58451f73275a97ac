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

}  // namespace
