// What saving the profile costs the game thread: a frame's commit, and whole battles on a disk whose syncs are slow.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "battle/game_manager.h"
#include "engine/timing/time.h"
#include "platform/profile_file.h"
#include "playtest/autopilot.h"
#include "playtest/battle.h"
#include "playtest/session.h"
#include "playtest/slow_syncs.h"

namespace {

class TemporaryFolder {
public:
    TemporaryFolder() { mkdtemp(path_.data()); }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path operator/(const char* name) const { return std::filesystem::path(path_) / name; }

private:
    std::string path_ = std::filesystem::temp_directory_path() / "voidlark-bench-XXXXXX";
};

// A profile of the size that a player's reaches, where the wallet changes at every frame. A commit that a checkpoint
// puts off is timed too, but the wait for the checkpoint to end is not: frames come far more slowly than these.
void CommitOfAFrame(benchmark::State& state) {
    const TemporaryFolder folder;
    platform::ProfileFile profile(folder / "profile.db");
    for (int key = 0; key < 400; ++key) profile.SetInt("Star" + std::to_string(key), 3);
    profile.Flush();
    int coin = 0, putOff = 0;
    for (auto _ : state) {
        profile.SetInt("coin", ++coin);
        profile.Commit();
        if (!profile.putOff()) continue;
        ++putOff;
        state.PauseTiming();
        while (profile.putOff()) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            profile.Commit();
        }
        state.ResumeTiming();
    }
    state.counters["put_off"] = benchmark::Counter(putOff, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CommitOfAFrame)->Unit(benchmark::kMicrosecond);

// The first battle, flown by the autopilot on a profile in a file, with every sync of the disk as it is or that many
// milliseconds slower. The frames come at the game's own pace, as in the window, so that the WAL grows as fast as
// it does there. Every frame of the game thread is timed on the wall clock, its commit included and the autopilot
// left out; none may take longer than the 20 ms that a frame has.
void FirstBattleOnADisk(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const TemporaryFolder folder;
    playtest::SlowSyncs disk(std::chrono::milliseconds(state.range(0)));
    playtest::Session session({.profile = (folder / "profile.db").string()});
    const std::filesystem::path log = folder / "profile.db-wal";
    const auto& profile = dynamic_cast<const platform::ProfileFile&>(session.prefs());
    int framesOver = 0, frames = 0, syncsInFrames = 0;
    int putOff = 0, putOffInARow = 0, longestPutOff = 0;  // frames whose commit waited for a checkpoint
    std::uintmax_t longestLog = 0;
    Clock::duration worst{};
    for (auto _ : state) {
        playtest::EnterBattle(session, 0);
        playtest::EngageAutopilot(session, true);
        Clock::time_point start;
        session.beforeFrame = [&, pilot = session.beforeFrame] {
            pilot();
            start = Clock::now();
        };
        const int syncsBefore = playtest::SlowSyncs::syncsOnThisThread();
        const auto frameTime =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::kFrameSeconds));
        for (Clock::time_point due = Clock::now(); !GameManager::Instance->decided(); ++frames) {
            session.Step();
            const Clock::duration took = Clock::now() - start;
            worst = std::max(worst, took);
            framesOver += took > frameTime;
            if (profile.putOff()) {
                ++putOff;
                longestPutOff = std::max(longestPutOff, ++putOffInARow);
            } else {
                putOffInARow = 0;
            }
            std::error_code missing;
            if (const auto size = std::filesystem::file_size(log, missing); !missing)
                longestLog = std::max(longestLog, size);
            std::this_thread::sleep_until(due += frameTime);
        }
        syncsInFrames = playtest::SlowSyncs::syncsOnThisThread() - syncsBefore;
        playtest::EngageAutopilot(session, false);
    }
    state.counters["battle_s"] = frames * engine::kFrameSeconds;
    state.counters["frames_over_20ms"] = framesOver;
    state.counters["worst_frame_ms"] = std::chrono::duration<double, std::milli>(worst).count();
    state.counters["syncs"] = disk.syncs();
    state.counters["syncs_in_frames"] = syncsInFrames;
    state.counters["longest_log_kib"] = longestLog / 1024.0;
    state.counters["commits_put_off"] = putOff;
    state.counters["most_put_off_in_a_row"] = longestPutOff;
}
BENCHMARK(FirstBattleOnADisk)->ArgName("slower_ms")->Arg(0)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
