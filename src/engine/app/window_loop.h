#pragma once

namespace platform {
class Window;
}

namespace engine {

class App;

// Shares real time out into fixed frames.
class FramePacer {
public:
    static constexpr int kMostFramesAtOnce = 5;

    // The frames that have fallen due in `seconds` more. What a stall owes beyond the limit is written off.
    int FramesDue(double seconds);
    // How far real time has got from the last frame towards the next, 0 to 1.
    float blend() const;

private:
    double owed_ = 0;  // seconds
};

// Runs the game in real time, drawing at the display's rate, until it has quit.
void RunInWindow(App& app, platform::Window& window);

}  // namespace engine
