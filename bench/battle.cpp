// Whole battles without drawing. Only the game's frames are timed, not the autopilot that flies them.

#include "playtest/battle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

#include "engine/timing/time.h"
#include "heavy_battle.h"
#include "process.h"

namespace {

struct Cost {
    double timesRealTime = 0;
    double p99FrameMs = 0;
};

Cost CostOfMap(playtest::Session& session, int map) {
    playtest::EnterBattle(session, map);
    std::vector<double> frames;  // seconds
    double start = 0;
    FlyInSuperMode(
        session, [&] { start = ThreadSeconds(); }, [&] { frames.push_back(ThreadSeconds() - start); });
    std::ranges::sort(frames);
    return {frames.size() * engine::kFrameSeconds / std::reduce(frames.begin(), frames.end()),
            frames[frames.size() * 99 / 100] * 1000};
}

void Report(benchmark::State& state, const Cost& cost) {
    state.counters["times_real_time"] = cost.timesRealTime;
    state.counters["p99_frame_ms"] = cost.p99FrameMs;
}

// The argument is the escorts' level: 0 for the lowest, 1 for the highest.
void HeaviestBattle(benchmark::State& state) {
    playtest::Session session(HeavyLoadout(state.range(0) != 0));
    for (auto _ : state) Report(state, CostOfMap(session, kBusiestMap));
}
BENCHMARK(HeaviestBattle)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kSecond);

// The worst of each figure. The memory is the process's, so run it alone.
void EveryMap(benchmark::State& state) {
    playtest::Session session(HeavyLoadout());
    std::vector<Cost> costs;
    for (auto _ : state) {
        for (const int map : AllMaps()) {
            costs.push_back(CostOfMap(session, map));
            session.Load("Menu");
            ReportMemory(state, map);
        }
    }
    const auto busiest = std::ranges::min_element(costs, {}, &Cost::timesRealTime);
    Report(state, {busiest->timesRealTime, std::ranges::max(costs, {}, &Cost::p99FrameMs).p99FrameMs});
    state.counters["busiest_map"] = AllMaps()[busiest - costs.begin()];
}
BENCHMARK(EveryMap)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
