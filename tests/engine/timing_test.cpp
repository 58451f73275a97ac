/*
 * Checks when routines, deferred calls and tweens run, and what ends them. Tick notes the number
 * of the frame each time it resumes, so the list of ticks shows both the spacing of a wait and the
 * moment a routine stopped. A frame is 0.02 seconds, scaled by the game clock except for real-time
 * waits.
 */
#include "stage.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Timing : public Stage {
protected:
    Timing() { Load(R"(<object name="A"><Probe/></object><object name="B"/>)"); }

    // Loops until something stops it. The first tick falls in the frame of the start, before any
    // wait, and the callback runs after the tick is noted.
    Routine Tick(
        Wait wait, std::function<void()> then = [] {}) {
        for (;;) {
            ticks.push_back(Time::frame());
            then();
            co_await wait;
        }
    }
    Probe& probe() { return ProbeOn("A"); }

    std::vector<std::int64_t> ticks;
};

TEST_F(Timing, WaitsLastWholeFramesOfTheirOwnClock) {
    struct Case {
        Wait wait;
        float scale;
        std::int64_t frames;
    };
    for (const auto& [wait, scale, frames] :
         {Case{Wait(0), 1, 1}, {Wait(0.1f), 1, 5}, {Wait(0.3f), 0.15f, 100}, {WaitReal(1), 0, 50}}) {
        Time::scale = scale;
        ticks.clear();
        const std::int64_t start = Time::frame();
        probe().Start(Tick(wait));
        Step(static_cast<int>(2 * frames));
        // Otherwise this routine would go on writing ticks into the next case.
        probe().StopRoutines();
        EXPECT_THAT(ticks, ElementsAre(start, start + frames, start + 2 * frames));
    }
}

TEST_F(Timing, ARoutineEndsWhenItStopsItselfOrLosesItsObject) {
    // Each ending is called from within the routine it ends. The one that destroys A has to be
    // last, since the others need the probe.
    const std::function<void()> endings[] = {[&] { probe().StopRoutine("tick"); },
                                             [&] {
                                                 Get("A").Hide();
                                                 Get("A").Show();
                                             },
                                             [&] { Get("A").Destroy(); }};
    for (const auto& end : endings) {
        ticks.clear();
        const Ref<Task> routine = probe().Start(Tick(Wait(0), [&] { ticks.size() == 2 ? end() : void(); }), "tick");
        Step(5);
        EXPECT_EQ(ticks.size(), 2u);
        EXPECT_FALSE(routine);
    }
}

TEST_F(Timing, AnInnerRoutineRunsAsPartOfItsCaller) {
    struct Routines {
        static Routine Inner() { co_await Wait(0.1); }
        static Routine Outer(std::vector<std::int64_t>* done) {
            for (int round = 0; round < 2; ++round) {
                co_await Inner();
                done->push_back(Time::frame());
            }
        }
    };
    probe().Start(Routines::Outer(&ticks));
    Step(20);
    // Each inner wait takes 5 frames, and neither entering nor leaving the inner routine costs one
    // more.
    EXPECT_THAT(ticks, ElementsAre(5, 10));
}

TEST_F(Timing, DeferredCallsAndTweensGoOnWhileInactiveButRoutinesDoNotStart) {
    Get("A").Hide();
    bool called = false, arrived = false;
    probe().Start(Tick(Wait(0)));
    probe().Defer(0.1, [&] { called = true; });
    probe().TweenY(Get("A"), 4, 0.2f).Eased(EaseType::easeOutQuad).Then([&] { arrived = true; });

    Step(5);
    EXPECT_TRUE(called);
    // Half of the 0.2 seconds has passed; the easing gives 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is
    // 3.
    EXPECT_NEAR(Get("A").position().y, 3, 1e-4);
    Time::scale = 0;
    Step(20);
    EXPECT_FALSE(arrived);
    Time::scale = 1;
    Step(5);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(Timing, CancellingReachesOnlyWhatItNames) {
    probe().Start(Tick(Wait(0)));
    // If the cancelling failed, this would stop the routine after two frames; six ticks are the
    // one at the start and five steps.
    probe().Defer(0.04, &Probe::StopRoutines);
    const Ref<Task> other = probe().Defer(1, [] {});
    const Ref<Task> ownTween = probe().TweenValue(0, 1, 1, [](float) {});
    const Ref<Task> foreignTween = probe().TweenY(Get("B"), 1, 1);

    probe().CancelDeferred(&Probe::StopRoutines);
    // This goes by the object that a tween acts on, so the one that moves B stays. Destroying A
    // later ends that one as well, because A's probe started it.
    Get("A").CancelTweens();
    Step(5);
    EXPECT_EQ(ticks.size(), 6u);
    EXPECT_TRUE(other && foreignTween && !ownTween);

    Get("A").Destroy();
    const Vec3 reached = Get("B").position();
    Step();
    EXPECT_FALSE(other || foreignTween);
    EXPECT_EQ(Get("B").position(), reached);
}

}  // namespace
