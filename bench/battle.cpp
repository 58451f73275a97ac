// A whole battle without drawing: the heaviest loadout, in super mode throughout. Only the game's frames are timed, not
// the autopilot that flies them. The argument is the escorts' level: 0 for the lowest, 1 for the highest.

#include "playtest/battle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "arsenal/escorts/sidekicks.h"
#include "arsenal/escorts/wing_guns.h"
#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "playtest/autopilot.h"
#include "playtest/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// The dearest to run among the maps, and among the loadouts: Thunder with two rocket guns and cluster shells. The
// ship's attack stays at its lowest, so that the enemies live to fire.
constexpr int kBusiestMap = 54;
const std::vector<std::string> kLoadout = {"IdPlayer=2", "IdMinigunLeft=2", "IdMinigunRight=2", "IdSidekick=1",
                                           "CountStar=15"};
constexpr std::size_t kMostFrames = 9000;

// The seconds that each frame took.
std::vector<double> FlyInSuperMode(bool upgraded) {
    playtest::Session session({.settings = kLoadout});
    session.prefs().SetInt("AttackMinigun2", upgraded ? MinigunBase::kLevels - 1 : 0);
    session.prefs().SetInt("AttackSidekick1", upgraded ? SlotMinigunBase::kLevels - 1 : 0);
    playtest::EnterBattle(session, kBusiestMap);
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
        std::vector<double> frames = FlyInSuperMode(state.range(0) != 0);
        const double seconds = std::reduce(frames.begin(), frames.end());
        const double played = static_cast<double>(frames.size()) * engine::kFrameSeconds;
        std::ranges::sort(frames);
        state.SetIterationTime(seconds);
        state.counters["played_s"] = played;
        state.counters["times_real_time"] = played / seconds;
        state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100] * 1000;
    }
}
BENCHMARK(HeaviestBattle)->DenseRange(0, 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
