/*
 * Runs the hangar's ship preview cards alone and checks the order of their stages, where on the
 * screen they fire and whether their pools stay bounded. Show loads a card and names its pool,
 * Stages samples the state in the middle of each stage, and Fires watches the pool for half a
 * second's worth of frames or so. Since everything is timed in frames from the loading of the
 * card, extra steps before a sample would shift it into another stage.
 */
#include "hangar/previews/ship_previews.h"

#include "arsenal/firing_range.h"
#include "engine/core/format.h"
#include "engine/scene/pool.h"

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr int kStageFrames = 150;

class ShipPreviews : public FiringRange {
protected:
    void Show(int ship) {
        pool = Format("preview{}", ship);
        LoadObjects(
            Format("<object name='Screen'><Canvas/><use template='ShipPreview{}' name='Card'/></object>", ship));
    }
    void SlideTo(float worldX) { Find("Card").SetPosition({worldX, 0, 0}); }

    // What the middle of each of the next stages shows: a level, or "super".
    std::vector<std::string> Stages(int count) {
        std::vector<std::string> stages;
        for (int stage = 0; stage < count; ++stage) {
            // Sampling half-way keeps clear of the frames in which the stage changes; the second
            // half leads to the start of the next one.
            Step(kStageFrames / 2);
            const auto& preview = Get<Showcase>("Ship");
            stages.push_back(preview.isSuper ? "super" : std::to_string(preview.CountItemBullet));
            Step(kStageFrames / 2);
        }
        return stages;
    }

    bool Fires() {
        Step(30);  // lets a running burst end
        // Discards what was fired before, so that only new shots count below.
        TakeShots(pool);
        bool fired = false;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            // Arcs are counted while they are out, as a weapon may show itself that way without a
            // new shot leaving.
            fired |= !TakeShots(pool).empty() || CountOut(pool, "Arc") > 0;
        }
        return fired;
    }

    Name pool;
};

TEST_F(ShipPreviews, LoopThroughTheirStages) {
    // Ships 1 to 4 have four stages and ships 5 and 6 three; the entries after super show the
    // round starting again.
    const std::vector<std::string> expected[] = {
        {"0", "0", "5", "super", "0"}, {"0", "0", "4", "super", "0"}, {"0", "0", "4", "super", "0"},
        {"0", "0", "4", "super", "0"}, {"2", "5", "super", "2", "5"}, {"2", "5", "super", "2", "5"},
    };
    for (int ship = 1; ship <= 6; ++ship) {
        Show(ship);
        EXPECT_EQ(Stages(5), expected[ship - 1]) << "ship " << ship;
    }
}

TEST_F(ShipPreviews, FireOnlyInsideTheirGates) {
    for (const auto& [ship, gate] : {std::pair{2, 4.5f}, {3, 4.5f}, {4, 4.5f}, {5, 1.f}, {6, 0.75f}}) {
        Show(ship);
        // Just inside the left edge of the gate; the other position is just outside the right
        // edge.
        SlideTo(-gate + 0.01f);
        EXPECT_TRUE(Fires()) << "ship " << ship;
        SlideTo(gate + 0.01f);
        EXPECT_FALSE(Fires()) << "ship " << ship;
    }
    // Ship 1 has no gate and fires even far off the screen.
    Show(1);
    SlideTo(20);
    EXPECT_TRUE(Fires());
}

TEST_F(ShipPreviews, SideBeamsShowFromTheMiddleStageAndGoWithTheCard) {
    Show(5);
    std::vector<bool> shown;
    for (int stage = 0; stage < 5; ++stage) {
        // Half a stage first and whole ones after that, so each sample falls in the middle of a
        // stage.
        Step(stage == 0 ? kStageFrames / 2 : kStageFrames);
        shown.push_back(Find("LaserRight").active());
    }
    EXPECT_THAT(shown, ElementsAre(false, true, true, false, true));

    // The beam is lit at this point. Hiding has to put it out, and the card starts again from its
    // first stage, which has none.
    Find("Card").Hide();
    Find("Card").Show();
    EXPECT_FALSE(Find("LaserRight").active());
    EXPECT_TRUE(Fires());
}

TEST_F(ShipPreviews, PoolsStopGrowingThoughTheCardIsHiddenAgainAndAgain) {
    for (int ship = 1; ship <= 6; ++ship) {
        Show(ship);
        const auto browse = [&] {
            for (int visit = 0; visit < 4; ++visit) {
                Step(kStageFrames * 4 - 20);  // leaves in super mode, with most shots in the air
                Find("Card").Hide();
                // The card stays hidden long enough for shots in the air to be returned to the
                // pool.
                Step(200);
                Find("Card").Show();
            }
            return world().FindPool(pool).made();
        };
        const int warm = browse();
        // The first round of visits fills the pool; a second one like it may add a tenth at most.
        EXPECT_LE(browse(), warm + warm / 10) << "ship " << ship;
    }
}

}  // namespace
