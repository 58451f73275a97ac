// The real game in a window: its scene changes, its busiest battle, and its memory over a campaign.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/render/renderer.h"
#include "heavy_battle.h"
#include "platform/desktop/mixer.h"
#include "platform/paths.h"
#include "process.h"
#include "screen.h"
#include "shell/profile.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The benchmark's argument is the window's height.
class WindowedGame : public playtest::Session {
public:
    explicit WindowedGame(const benchmark::State& state)
        : Session(HeavyLoadout()),
          screen_({state.range(0) * kCanvasSize.x / kCanvasSize.y, state.range(0)}),
          renderer_(screen_.renderer) {
        Profile::EndFirstRun();
    }

    void Draw() {
        renderer_.Draw(world(), 1);
        screen_.Present();
    }
    void Enter(Name scene) {
        world().LoadSceneNow(scene);
        Draw();
    }
    void EnterMap(int map) {
        GameManager::_idMap = map;
        Enter(GameManager::SceneOfMap(map));
    }
    void AwaitPictures() {
        while (!renderer_.hasAllPictures()) Draw();
    }

private:
    Screen screen_;
    Renderer renderer_;
};

// Milliseconds from the last frame of one scene until the next is on the screen; in brackets, the processor time of the
// game's own thread, which says more on a busy machine.
void SceneChanges(benchmark::State& state) {
    for (auto _ : state) {
        WindowedGame game(state);
        game.Enter("RegionCheck");
        GameManager::_idMap = kBusiestMap;
        const std::pair<const char*, Name> kTour[] = {{"splash", "splpage"},
                                                      {"title", "TapToStart"},
                                                      {"hub", "Menu"},
                                                      {"maps", "SelectMap"},
                                                      {"battle", GameManager::SceneOfMap(kBusiestMap)},
                                                      {"replay", GameManager::SceneOfMap(kBusiestMap)},
                                                      {"hub_again", "Menu"}};
        std::string figures;
        for (const auto& [label, scene] : kTour) {
            game.AwaitPictures();
            const Clock::time_point start = Clock::now();
            const double threadStart = ThreadSeconds();
            game.Enter(scene);
            figures +=
                Format("{}={:.0f} ({:.0f}) ", label, MillisecondsSince(start), (ThreadSeconds() - threadStart) * 1000);
        }
        state.SetLabel(figures);
    }
}

// Every frame is drawn and waited for, as fast as that goes.
void DrawnBattle(benchmark::State& state) {
    constexpr int kFramesPerSecond = 50;
    WindowedGame game(state);
    game.Enter("Menu");
    for (auto _ : state) {
        game.EnterMap(kBusiestMap);
        const std::int64_t readsBefore = FileReads();
        const Clock::time_point start = Clock::now();
        const std::clock_t clockStart = std::clock();  // all threads, the driver's too
        Clock::time_point lap = start;
        double slowestLap = 0;
        int pictures = 0;
        FlyInSuperMode(
            game, [] {},
            [&] {
                game.Draw();
                if (++pictures % kFramesPerSecond != 0) return;
                slowestLap = std::max(slowestLap, MillisecondsSince(lap));
                lap = Clock::now();
            });
        state.counters["pictures"] = pictures;
        state.counters["per_second"] = pictures * 1000 / MillisecondsSince(start);
        state.counters["per_worst_second"] = kFramesPerSecond * 1000 / slowestLap;
        state.counters["cpu_ms_each"] = (std::clock() - clockStart) * 1000.0 / CLOCKS_PER_SEC / pictures;
        state.counters["file_reads"] = FileReads() - readsBefore;
    }
}

// Hub, level select and battle for every map. The figures are the process's, so run it alone.
void WindowedCampaign(benchmark::State& state) {
    constexpr int kFramesPerPicture = 250;
    WindowedGame game(state);
    platform::Mixer mixer(platform::AssetFolder());
    mixer.Play("music/menu", 0, true);
    for (auto _ : state) {
        for (const int map : AllMaps()) {
            game.Enter("Menu");
            game.AwaitPictures();
            ReportMemory(state, map);
            game.Enter("SelectMap");
            game.EnterMap(map);
            game.AwaitPictures();
            FlyInSuperMode(
                game, [] {},
                [&] {
                    if (Time::frame() % kFramesPerPicture == 0) game.Draw();
                });
        }
    }
}

void Once(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(Screen::kUsualSize.y)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kSecond);
}

BENCHMARK(SceneChanges)->Apply(Once)->Arg(kCanvasSize.y);
BENCHMARK(DrawnBattle)->Apply(Once);
BENCHMARK(WindowedCampaign)->Apply(Once)->Arg(kCanvasSize.y);

}  // namespace
