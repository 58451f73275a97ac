#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "engine/app/app.h"
#include "engine/app/window_loop.h"
#include "engine/render/catalogue.h"
#include "engine/scene/world.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/window.h"
#include "platform/memory.h"
#include "platform/paths.h"

namespace {

void Play(const std::filesystem::path& profile, std::uint64_t seed) {
    platform::TuneHeap();
    platform::RequireResources(platform::DataFolder());
    engine::GameFont();  // before a window opens, since the game can show no word without it
    platform::Window window("Voidlark", engine::kCanvasSize.x, engine::kCanvasSize.y);
    window.SetIcon(platform::AssetFolder() / "pictures/system/icon/voidlark.png");
    platform::DesktopPlatform desktop(profile, platform::AssetFolder());

    engine::App app(desktop.services(), platform::DataFolder(), seed);
    app.LoadFirstScene();
    engine::RunInWindow(app, window);
}

}  // namespace

int main(int argc, char** argv) {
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
    CLI11_PARSE(options, argc, argv);

    try {
        Play(profile.empty() ? platform::DefaultProfilePath() : std::filesystem::path(profile), seed);
    } catch (const std::exception& error) {
        std::cerr << "voidlark: " << error.what() << '\n';
        return 1;
    }
}
