/*
 * Runs the preview cards of wing guns and sidekicks on a bare screen and measures what they fire.
 * Show loads one card and notes the pool that its shots come from; the tests then count the shots
 * that leave it, look for those in sight or watch the beam. LargestVolley uses up exactly one
 * stage of 150 frames, so calls made one after another right after Show line up with the card's
 * stages.
 */
#include "arsenal/firing_range.h"
#include "engine/core/format.h"
#include "engine/render/ribbons/line.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace {

constexpr int kStageFrames = 150;
// Each kind with its highest id; ids start at 1.
constexpr std::pair<const char*, int> kKinds[] = {{"WingGun", 8}, {"Sidekick", 7}};

class EscortPreviews : public FiringRange {
protected:
    void Show(std::string_view kind, int id) {
        // Only the right-hand pool is watched, such as wing_gun5_right for WingGun 5.
        pool = Format("{}{}_right", kind == "WingGun" ? "wing_gun" : "sidekick", id);
        LoadObjects(
            Format("<object name='Screen'><Canvas/><use template='{}Preview{}' name='Card'/></object>", kind, id));
    }
    void SlideTo(float worldX) { Find("Card").SetPosition({worldX, 0, 0}); }

    // The most shots that leave in one frame of the next stage.
    std::size_t LargestVolley() {
        std::size_t most = 0;
        for (int frame = 0; frame < kStageFrames; ++frame) {
            Step();
            const std::size_t shots = TakeShots(pool).size();
            // The last three frames are still drained but not counted, so a volley at the very
            // edge of a stage is not credited to it.
            if (frame < kStageFrames - 3) most = std::max(most, shots);
        }
        return most;
    }

    Name pool;
};

TEST_F(EscortPreviews, ShowTwoLevelsAndSuperModeWhateverTheProfileHolds) {
    // The volleys run through the two levels and super mode and then back to the first level:
    // WingGun 1 fires 2, 4 and 5 at once, then 2 again.
    const struct {
        const char* kind;
        int id;
        std::vector<std::size_t> volleys;
    } cases[] = {{"WingGun", 1, {2, 4, 5, 2}}, {"WingGun", 5, {3, 4, 6, 3}},  {"WingGun", 7, {1, 2, 4, 1}},
                 {"WingGun", 8, {1, 1, 1}},    {"Sidekick", 1, {1, 2, 4, 1}}, {"Sidekick", 2, {1, 1, 1, 1}}};
    // A high stored level, which the preview has to ignore.
    prefs().SetInt("AttackMinigun1", 9);
    for (const auto& each : cases) {
        Show(each.kind, each.id);
        for (const std::size_t shots : each.volleys) EXPECT_EQ(LargestVolley(), shots) << each.kind << each.id;
    }
}

TEST_F(EscortPreviews, SeldomShowAnEmptyWindow) {
    constexpr int kFrames = 6 * kStageFrames;
    const auto inSight = [this](const auto& shot) {
        const auto* look = shot->template TryGet<Sprite>();
        // A shot without a sprite is judged by its position alone.
        return shot->active() && (look == nullptr || look->enabled()) && Find("Card").Covers(Vec2(shot->position()));
    };
    for (const auto& [kind, count] : kKinds) {
        for (int id = 1; id <= count; ++id) {
            if (id == 4) continue;  // the beams
            Show(kind, id);
            int lit = 0;
            for (int frame = 0; frame < kFrames; ++frame) {
                Step();
                lit += std::ranges::any_of(world().FindPool(pool).object().children(), inSight);
            }
            // The division drops the remainder, so at least 729 of the 900 frames must have a shot
            // in sight.
            EXPECT_GT(lit * 100 / kFrames, 80) << kind << id;
        }
    }
}

TEST_F(EscortPreviews, SidekicksFireOnlyInsideTheirGates) {
    for (const auto& [id, gate] : {std::pair{1, 3.5f}, {2, 3.5f}, {3, 3.5f}, {5, 0.75f}, {6, 0.75f}, {7, 0.75f}}) {
        SCOPED_TRACE(id);
        Show("Sidekick", id);
        SlideTo(gate + 0.01f);
        // This stage is thrown away, since it can hold shots from around the moment of the move;
        // the next has to be empty.
        LargestVolley();
        EXPECT_EQ(LargestVolley(), 0);
        // Just inside the opposite edge: -3.49 for a gate of 3.5.
        SlideTo(0.01f - gate);
        EXPECT_GT(LargestVolley(), 0);
    }
    // This sidekick has a beam in place of shots, so the ray's visibility is checked and not a
    // volley.
    Show("Sidekick", 4);
    Wait(1);
    EXPECT_TRUE(Shown("Ray"));
    SlideTo(0.51f);
    Step();
    EXPECT_FALSE(Shown("Ray"));
}

TEST_F(EscortPreviews, TheSuperBeamBurnsIntoTheNextRoundAndThenPulsesAgain) {
    Show("WingGun", 4);
    double now = 0;
    for (const auto& [time, lit] :
         {std::pair{1., true}, {2., false}, {8.5, true}, {9.8, true}, {10.5, false}, {11.5, true}}) {
        // The times count from the start, and exchange turns them into waits: 1, 1, 6.5, 1.3, 0.7
        // and 1 seconds.
        Wait(time - std::exchange(now, time));
        EXPECT_EQ(Get<Line>("Ray").width() > 0.3f, lit) << time;
    }
}

TEST_F(EscortPreviews, LoseNoShotsWhenHiddenAtAnyMoment) {
    for (const auto& [kind, count] : kKinds) {
        for (int id = 1; id <= count; ++id) {
            Show(kind, id);
            const auto madeAfterVisits = [&] {
                for (int visit = 0; visit < 20; ++visit) {
                    // Each visit lasts 0.53 seconds longer than the one before, from 0.5 up to
                    // 10.57, so the card is hidden at many different moments of its round.
                    Wait(0.5 + visit * 0.53);
                    Find("Card").Hide();
                    Wait(1.5);
                    Find("Card").Show();
                }
                return world().FindPool(pool).made();
            };
            const int settled = madeAfterVisits();
            // The first 20 visits bring the pool to its working size. Shots lost on hiding would
            // have to be replaced by new ones, and the second 20 would push the count past the
            // extra quarter.
            EXPECT_LE(madeAfterVisits(), settled + settled / 4) << kind << id;
        }
    }
}

}  // namespace
