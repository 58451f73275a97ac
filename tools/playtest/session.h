#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/app.h"
#include "engine/scene/world.h"
#include "platform/simulated.h"
#include "playtest/layout.h"

namespace playtest {

// The game did not do what a step asked or expected.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The profile in memory. Its saves can be made to fail from now on, or from the next flush on, which is the save of the
// quit or of the background.
struct MemoryProfile : platform::SimulatedPreferences {
    struct Fault {
        platform::SaveFault fault;
        bool onlyUnsynced;
    };

    void Flush() override;

    std::optional<Fault> atFlush;
};

struct Options {
    std::uint64_t seed = 1;
    std::string profile;                // a file; empty for a fresh profile in memory
    std::vector<std::string> settings;  // preferences, as "KEY=VALUE"
    std::string data;                   // empty for the game's own data folder
    std::string out;                    // the folder for pictures; empty to take none
};

// The real game on simulated services, played through its real input path. There is one session at a time.
// A node is named by its path, or by the end of it; of several that match, the only one shown is meant.
class Session {
public:
    static constexpr double kPatienceSeconds = 600;

    explicit Session(Options options = {});
    ~Session();

    const Options& options() const { return options_; }
    platform::SimulatedPlatform& platform() { return platform_; }
    platform::Preferences& prefs() { return *platform_.preferences; }
    // The profile in memory, whose saves can be made to fail; a Failure when the session plays on a file.
    MemoryProfile& simulatedPrefs();
    engine::App& app() { return *app_; }
    engine::World& world() { return app_->world(); }
    // Stores `value` as an integer or a real number if it is written as one, else as text.
    void Set(std::string_view key, std::string_view value);

    // Loads a scene and runs its first frame. Without this, the first Step begins at the game's first scene.
    void Load(engine::Name scene);
    void Step(int frames = 1);
    void Wait(double seconds);  // of real time, whatever the time scale
    // Steps until the condition holds, and answers whether it came to that.
    bool Until(const std::function<bool()>& condition, double seconds = kPatienceSeconds);
    double secondsPlayed() const;  // over all launches, without the time away
    bool InScene(engine::Name scene) { return world().sceneName() == scene; }

    // Each runs one frame. Points are canvas pixels from the top left.
    void Press(engine::Vec2 point);
    void Move(engine::Vec2 point);
    void Release();
    void Wheel(float notches);
    void Back();
    // A press and a release at its centre; a Failure if it is hidden or covered.
    void Tap(std::string_view node);
    // What a player does with the full-screen ad that is up: closes it at once, or sits the clip out and collects
    // what it has earned.
    void CloseAd() { Tap("AdClose"); }
    void WatchAd();
    // Hands in an event for the next frame.
    void Send(const platform::InputEvent& event);

    void Background(double secondsAway);
    void Quit();
    // As the window's close button asks for a quit, which the game may ask about again.
    void Close();
    // Quits, and after that long starts anew on the same profile.
    void Relaunch(double secondsAway = 0);
    // Quits, and starts anew on a fresh profile in memory.
    void StartAfresh();
    // Ends the game between two frames as a crash or a power cut would, with no notice, and after that long starts
    // anew on the profile as the last frame left it.
    void Kill(double secondsAway = 0);

    engine::Object* TryFind(std::string_view node);  // a Failure if the name is ambiguous
    engine::Object& Find(std::string_view node);
    bool Shown(std::string_view node);
    bool Tappable(std::string_view node);
    // What the node's text, or the first below it, reads: without markup, and with single blanks between words.
    std::string TextOf(std::string_view node);
    // Why a tap would not reach the object; empty if it would.
    static std::string Obstacle(const engine::Object& target);

    // Writes NAME.png into the folder for pictures, if there is one.
    void Shot(std::string_view name);

    std::vector<std::string> errors;    // all that the game has logged as errors
    LayoutCheck layout;                 // what has been seen of the screens' layout
    std::function<void()> beforeFrame;  // where a pilot moves the finger, with Send
    std::function<void()> afterFrame;

private:
    void Launch();
    void Restart(double secondsAway);
    void Point(platform::InputEvent::Type type, engine::Vec2 point);

    Options options_;
    platform::SimulatedPlatform platform_;
    platform::LogSink outerSink_;
    std::unique_ptr<engine::App> app_;
    engine::Vec2 pointer_{0};
    int framesPlayed_ = 0;
};

}  // namespace playtest
