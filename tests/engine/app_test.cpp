/*
 * Drives the application's life cycle through platform events and checks the order in which
 * components hear of it, how audio sources behave, and how elapsed time becomes frames. AppDiarist
 * appends a word to a shared string for each notice, so a whole sequence is compared as one text.
 */
#include "engine/app/window_loop.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/input.h"
#include "support/game_test.h"

namespace {

using namespace engine;
using Event = platform::InputEvent::Type;

// Shared by the tests, and emptied whenever a diarist is created, so each test has to load its
// objects before it sends events.
std::string diary;

class AppDiarist : public Component {
    void OnCreated() override {
        diary.clear();
        Input::Listen(
            *this, [](Vec2) { diary += "touch "; }, [](Vec2) { diary += "lift "; });
    }
    void OnBackground() override { diary += "background "; }
    void OnReturn() override { diary += "return "; }
    void OnQuit() override { diary += "quit "; }
};
ENGINE_COMPONENT(AppDiarist);

class AppTest : public GameTest {};

TEST_F(AppTest, BackgroundAndReturnAlternateAndAHeldTouchIsLiftedFirst) {
    LoadObjects("<object><AppDiarist/></object>");
    // No loss came before this gain, so it must add no return to the diary.
    Send({Event::FocusGained});
    Press({100, 100});
    for (const Event event : {Event::FocusLost, Event::FocusLost}) Send({event});

    const auto frame = Time::frame();
    // In the background no frame runs, and the touch must not reach the diary either.
    Press({100, 100});
    EXPECT_EQ(Time::frame(), frame);
    EXPECT_TRUE(platform().audio.paused);

    for (const Event event : {Event::FocusGained, Event::FocusGained}) Send({event});
    Step();
    EXPECT_FALSE(platform().audio.paused);
    EXPECT_EQ(diary, "touch lift background return ");
}

TEST_F(AppTest, AQuitInTheBackgroundDeliversTheReturnFirstAndComesOnce) {
    LoadObjects("<object><AppDiarist/></object>");
    // The second Quit and the FocusLost after it must leave no trace.
    for (const Event event : {Event::FocusLost, Event::Quit, Event::Quit, Event::FocusLost}) Send({event});
    EXPECT_EQ(diary, "background return quit ");
    EXPECT_TRUE(platform().audio.paused);
}

TEST_F(AppTest, ASourcePlaysOneClipAtATimeAndFallsSilentWithItsObject) {
    LoadObjects("<object name='Radio'><AudioSource clip='music/menu' loop='true' playOnEnable='true'/></object>");
    AudioSource& source = Get<AudioSource>("Radio");
    const auto& loops = platform().audio.loops;

    source.SetMuted(true);
    source.Play({"music/world1"});
    // Muting hides the volume without losing it: the loop plays at 0 until unmuting brings back
    // 0.75.
    source.SetVolume(0.75f);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops.begin()->second.clip, "music/world1");
    EXPECT_EQ(loops.begin()->second.volume, 0);
    source.SetMuted(false);
    EXPECT_EQ(loops.begin()->second.volume, 0.75f);

    Find("Radio").Hide();
    // Play on a hidden object must not start the loop again.
    source.Play();
    EXPECT_TRUE(loops.empty());
}

TEST(FramePacer, RunsFiftyFramesASecondAndWritesOffAStall) {
    FramePacer pacer;
    int frames = pacer.FramesDue(0.005);
    // With the 0.005 already fed in, this makes 1.005 seconds: 50 frames of 0.02, and 0.005 left
    // over, a quarter of a frame.
    for (int refresh = 0; refresh < 144; ++refresh) frames += pacer.FramesDue(1 / 144.0);
    EXPECT_EQ(frames, 50);
    EXPECT_NEAR(pacer.blend(), 0.25, 1e-4);

    // Three seconds would be 150 frames; five are run and the rest dropped, so the next 0.02 owes
    // just one.
    EXPECT_EQ(pacer.FramesDue(3), 5);
    EXPECT_EQ(pacer.FramesDue(0.02), 1);
}

}  // namespace
