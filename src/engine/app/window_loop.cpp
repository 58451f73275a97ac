/*
 * Drives the game in real time in a window. Each pass handles waiting events, turns elapsed time
 * into whole fixed frames, runs them, then draws and sleeps out most of a refresh. What is left of
 * a frame stays with the pacer, and the picture is blended by it.
 */
#include "engine/app/window_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/app/app.h"
#include "engine/core/error.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/timing/time.h"
#include "platform/desktop/window.h"
#include "platform/log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kBackgroundPollRate = 10;
// Where presenting waits for the display, that wait must be the longer one, or refreshes would be missed.
constexpr double kShareOfRefreshSlept = 0.98;

}  // namespace

int FramePacer::FramesDue(double seconds) {
    owed_ += seconds;
    const int due = static_cast<int>(owed_ / kFrameSeconds);
    // All due frames are paid off, even those not returned: with 7.5 owed, 5 are run and 0.5
    // stays.
    owed_ -= due * kFrameSeconds;
    return std::min(due, kMostFramesAtOnce);
}

float FramePacer::blend() const { return static_cast<float>(std::clamp(owed_ / kFrameSeconds, 0.0, 1.0)); }

void RunInWindow(App& app, platform::Window& window) {
    Renderer renderer(window.renderer());
    FramePacer pacer;
    bool first = true;
    for (Clock::time_point last = Clock::now(); !app.hasQuit();) {
        const Clock::time_point now = Clock::now();
        const bool wasInBackground = app.inBackground();
        // Time in the background counts as none, so coming back owes no burst of frames.
        const double elapsed = wasInBackground ? 0 : Seconds(now - last).count();
        last = now;

        while (const auto event = window.Poll()) app.Handle(*event);
        for (int frames = pacer.FramesDue(elapsed); frames > 0; --frames) {
            // Poses are remembered before the last frame only, so that the blend spans one frame
            // even when several run.
            if (frames == 1) app.world().RememberPoses();
            app.Frame();
        }
        if (!wasInBackground || window.damaged()) {
            Guarded([&] { renderer.Draw(app.world(), app.standsStill() ? 1 : pacer.blend()); });
            window.Present();
            if (std::exchange(first, false)) platform::LogInfo("Drew the first picture");
        }

        const int rate = app.inBackground() ? kBackgroundPollRate : window.refreshRate();
        // Counted from the start of the pass, so work shortens the sleep: at 60 Hz it ends 16.3 ms
        // after `now`.
        std::this_thread::sleep_until(now + Seconds(kShareOfRefreshSlept / rate));
    }
}

}  // namespace engine
