/*
 * Reads the command line, then builds the window, the platform services and the app, and runs the
 * game until its loop returns. Errors logged during start-up are held back until the first scene
 * is loaded. If an exception ends the run, it is told to the player, the held errors it does not
 * already quote are logged, and the process exits with 1.
 */
#include <CLI/CLI.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/window_loop.h"
#include "engine/render/catalogue.h"
#include "engine/scene/world.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/process.h"
#include "platform/desktop/refusal.h"
#include "platform/desktop/window.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/paths.h"

namespace {

// The errors logged before the first scene is up wait here, so that a refusal that tells one of them tells it once.
class HeldErrors {
public:
    HeldErrors()
        : outer_(platform::SetLogSink([this](platform::Severity severity, std::string_view message) {
              // Errors alone wait; other messages pass straight on. The sink captures `this`, so
              // the object must stay where it was built.
              if (severity == platform::Severity::Error) {
                  held_.emplace_back(message);
              } else {
                  outer_(severity, message);
              }
          })) {}
    ~HeldErrors() { Release(); }
    bool released() const { return !outer_; }

    // Sends them on, but those that `refusal` tells already.
    void Release(std::string_view refusal = {}) {
        // A second call does nothing, so the destructor can follow an explicit Release.
        if (!outer_) return;
        const platform::LogSink outer = std::exchange(outer_, nullptr);
        // The former sink is restored before the held errors are sent, so new ones no longer land
        // in the list.
        platform::SetLogSink(outer);
        for (const std::string& error : held_)
            if (refusal.find(error) == std::string_view::npos) outer(platform::Severity::Error, error);
    }

private:
    // Declared before outer_ so that the list exists by the time the sink is installed.
    std::vector<std::string> held_;
    platform::LogSink outer_;
};

void Play(const std::filesystem::path& profile, std::uint64_t seed, HeldErrors& held) {
    platform::TuneHeap();
    platform::RequireResources(platform::DataFolder());
    engine::GameFont();  // before a window opens, since the game can show no word without it
    platform::Window window("Voidlark", engine::kCanvasSize.x, engine::kCanvasSize.y);
    window.SetIcon(platform::AssetFolder() / "pictures/system/icon/voidlark.png");
    platform::DesktopPlatform desktop(profile, platform::AssetFolder());

    // Built after the window and the desktop services, and so destroyed before them.
    engine::App app(desktop.services(), platform::DataFolder(), seed);
    app.LoadFirstScene();
    held.Release();
    engine::RunInWindow(app, window);
}

}  // namespace

int main(int argc, char** argv) {
    platform::ReadyTheProcess();
    std::string profile;
    std::uint64_t seed = std::random_device()();

    CLI::App options("Voidlark, a space shoot-'em-up. Drag with the mouse to fly; Escape goes back.", "voidlark");
    options.add_option("--profile", profile, "Where progress is kept (default: ~/.local/share/voidlark/profile.db)")
        ->type_name("FILE");
    options.add_option("--seed", seed, "Makes every draw of chance repeatable")->type_name("N");
    options.set_version_flag("--version", "Voidlark " VOIDLARK_VERSION);
    options.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("voidlark: ") + error.what() + " (see --help)\n";
    });
    // Returns from main here on a bad option, and also for --help and --version, before a window
    // or profile is touched.
    CLI11_PARSE(options, argc, argv);

    HeldErrors held;
    try {
        Play(profile.empty() ? platform::DefaultProfilePath() : std::filesystem::path(profile), seed, held);
        return 0;
    } catch (const std::exception& error) {
        // Must be read first, because Release makes released() true and the title would then be
        // wrong.
        const bool started = held.released();
        held.Release(error.what());
        platform::TellRefusal(started ? "Voidlark cannot go on" : "Voidlark cannot start", error.what());
    }
    return 1;
}
