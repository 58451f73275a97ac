/*
 * Checks what two overlapping colliders report from step to step, and what a box cast hits. The
 * contact tests put a pooled Unit on the Area, take one step and compare what the Probes wrote in
 * the journal. The cast test queries the colliders straight after loading, without a step.
 */
#include "engine/scene/pool.h"
#include "stage.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Contacts : public Stage {
protected:
    Contacts() {
        Load(R"(<object name="Area"><BoxCollider size="4 4"/><Probe/></object>
                <object><Pool name="p"><object name="Unit"><CircleCollider radius="0.5"/><Probe/></object></Pool></object>)");
    }

    // Notices from before the step, such as those of spawning, are thrown away first; frame and
    // first notices come with or without a contact.
    std::vector<std::string> AfterAStep() {
        Notices();
        Step();
        auto notices = Notices();
        std::erase_if(notices,
                      [](const auto& notice) { return notice.ends_with("frame") || notice.ends_with("first"); });
        return notices;
    }
    Pool& pool() { return world->FindPool("p"); }
};

TEST_F(Contacts, BothSidesHearEnterStayAndExit) {
    Object& unit = pool().Spawn("Unit");
    EXPECT_THAT(AfterAStep(), ElementsAre("Area.enter", "Unit.enter"));
    // The box ends at x = 2, so the circle's centre is 0.4 away from it, less than its radius of
    // 0.5.
    unit.SetPosition({2.4f, 0, 0});
    EXPECT_THAT(AfterAStep(), ElementsAre("Area.stay", "Unit.stay"));
    unit.SetPosition({2.4f, 2.4f, 0});  // the bounds still overlap, the shapes do not
    Time::scale = 0;
    // While the clock stands still the exit is held back; it comes with the first step after that.
    EXPECT_THAT(AfterAStep(), IsEmpty());
    Time::scale = 1;
    EXPECT_THAT(AfterAStep(), ElementsAre("Area.exit", "Unit.exit"));
}

TEST_F(Contacts, AReusedObjectEntersAfreshAndLeavesWithoutAnExit) {
    Object& unit = pool().Spawn("Unit");
    Step();
    pool().Despawn(unit);
    // The test needs the same object back: a contact remembered by address alone would now report
    // a stay.
    ASSERT_EQ(&pool().Spawn("Unit"), &unit);
    EXPECT_THAT(AfterAStep(), ElementsAre("Area.enter", "Unit.enter"));
    pool().Despawn(unit);
    EXPECT_THAT(AfterAStep(), IsEmpty());
}

TEST_F(Contacts, NothingReachesAnObjectThatLeftPlayInTheSameStep) {
    pool().Spawn("Unit");
    pool().Spawn("Unit");
    // A probe writes its notice before it runs the callback, so Area.enter comes first; neither
    // Unit may hear of a contact after that.
    ProbeOn("Area").onEnter = [&] { pool().DespawnAll(); };
    EXPECT_THAT(AfterAStep(), ElementsAre("Area.enter", "Unit.disabled", "Unit.disabled"));
}

using Casts = Stage;

TEST_F(Casts, ReportTheNearestColliderOnTheirLayers) {
    Load(R"(<object name="Far" pos="0 5" layer="far"><BoxCollider size="2 2"/></object>
            <object name="Near" pos="0 2" layer="near"><CircleCollider radius="0.5"/></object>)");
    // The bits follow the order of colliderLayers in the stage's settings: near is bit 1, far is
    // bit 2.
    constexpr LayerMask kFar{0b100}, kBoth{0b110};
    constexpr Vec2 kUp{0, 1}, kSmall{0.2f}, kPlank{4, 0.2f};
    struct Case {
        const char* what;
        std::optional<CastHit> hit;
        Name expected;
        float pointY;
    };
    const Case cases[] = {
        {"nearest", BoxCast({0, 0}, kSmall, 0, kUp, 10, kBoth), "Near", 1.5f},
        {"masked", BoxCast({0, 0}, kSmall, 0, kUp, 10, kFar), "Far", 4},
        {"too short", BoxCast({0, 0}, kSmall, 0, kUp, 1.3f, kBoth), "", 0},
        {"starts inside", BoxCast({0.5f, 5.5f}, kSmall, 0, kUp, 1, kBoth), "Far", 5.5f},
        {"no direction", BoxCast({0, 0}, kPlank, 0, {0, 0}, 10, kBoth), "", 0},
        {"turned", BoxCast({0, 0.2f}, kPlank, 90, {0, 0}, 0, kBoth), "Near", 2},
    };
    for (const Case& cast : cases) {
        SCOPED_TRACE(cast.what);
        EXPECT_EQ(cast.hit ? cast.hit->object().name() : Name(), cast.expected);
        EXPECT_NEAR(cast.hit ? cast.hit->point.y : 0, cast.pointY, 0.03f);
    }

    Get("Test").SetPosition({10, 0, 0});
    EXPECT_FALSE(BoxCast({0, 0}, kSmall, 0, kUp, 10, kBoth));
    EXPECT_TRUE(BoxCast({10, 0}, kSmall, 0, kUp, 10, kBoth)) << "a cast sees a move of the same frame";
}

}  // namespace
