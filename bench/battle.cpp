// A whole battle without drawing: the heaviest loadout, in super mode throughout. Only the game's frames are timed, not
// the autopilot that flies them. The argument is the map.

#include "playtest/battle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "playtest/autopilot.h"
#include "playtest/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Those that keep the most shots in the air. The levels of damage are the lowest, so that the enemies stay and fire.
const std::vector<std::string> kLoadout = {"CountStar=15", "IdPlayer=0",   "IdMinigunLeft=1", "IdMinigunRight=1",
                                           "AttackMinigun1=0", "IdSidekick=1",    "AttackSidekick1=0"};
constexpr std::size_t kMostFrames = 9000;

// The seconds that each frame took.
std::vector<double> FlyInSuperMode(int map) {
    playtest::Session session({.settings = kLoadout});
    playtest::EnterBattle(session, map);
    PlayerControl& ship = *PlayerControl::_instance;
    ship._isShiel = true;
    ship._timeUltimate = kMostFrames;
    ship.CountItemBullet = kMaxPower;
    session.Until([&] { return ship.acceptAttack; });

    playtest::EngageAutopilot(session, true);
    Clock::time_point start;
    session.beforeFrame = [&, pilot = session.beforeFrame] {
        pilot();
        if (!ship.isSuper) ship.ItemSuper();
        start = Clock::now();
    };
    std::vector<double> frames;
    while (!GameManager::Instance->decided() && frames.size() < kMostFrames) {
        session.Step();
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return frames;
}

void HeaviestBattle(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> frames = FlyInSuperMode(static_cast<int>(state.range(0)));
        const double seconds = std::reduce(frames.begin(), frames.end());
        const double played = static_cast<double>(frames.size()) * engine::kFrameSeconds;
        std::ranges::sort(frames);
        state.SetIterationTime(seconds);
        state.counters["played_s"] = played;
        state.counters["times_real_time"] = played / seconds;
        state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100] * 1000;
    }
}
BENCHMARK(HeaviestBattle)->DenseRange(0, 90)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
