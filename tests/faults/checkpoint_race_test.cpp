#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "faults/soak.h"
#include "platform/log.h"
#include "platform/profile_file.h"
#include "playtest/slow_checkpoints.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::Preferences;
using platform::ProfileFile;
using platform::SaveFault;
using playtest::SlowCheckpoints;

// A round of play: frames that each change many keys, about 20 KiB of rows, which fill the WAL fast enough for its
// checkpoints to follow one another; then frames of one key; then the quit. The rounds are short, since each frame of
// many keys writes the same pages again, and so hides what a checkpoint skipped before it: a quit soon after shows it.
constexpr int kKeys = 100, kValueBytes = 200, kLargeFrames = 10, kSmallFrames = 20;
// What each large frame does besides its commit takes a time of its own, up to this: frames that meet the
// checkpoints at every moment of theirs.
constexpr std::chrono::microseconds kLongestFrameWork = 5ms;
constexpr int kMostFlushes = 100, kMostStarts = 100;  // that another program may make fail for a moment
// How long the test plays, unless it is soaking. The thread sanitizer looks at the memory that the threads share rather
// than at the file, and so needs only a few rounds.
#ifdef __SANITIZE_THREAD__
constexpr std::chrono::seconds kShortRun{1};
#else
constexpr std::chrono::seconds kShortRun{4};
#endif
// A busy machine's hold on the checkpoints' thread at each moment.
constexpr SlowCheckpoints::Delays kBusyMachine{.beforeTheLock = 1500us, .afterTheHeader = 1500us};

std::string KeyOf(int key) { return "Key" + std::to_string(key); }

void PlayLargeFrame(ProfileFile& profile, int round, int frame) {
    // which names its round and frame, before the filling
    const std::string value = std::to_string(round) + '.' + std::to_string(frame) + std::string(kValueBytes, '-');
    for (int key = 0; key < kKeys; ++key) profile.SetString(KeyOf(key), value);
    profile.Commit();
}

// The frames of one key, and the quit; returns what the game held at the quit.
Preferences::Values EndAndQuit(std::optional<ProfileFile>& profile, int round) {
    for (int frame = 1; frame <= kSmallFrames; ++frame) {
        profile->SetInt("Frame", frame);
        profile->Commit();
    }
    for (int flush = 0; flush < kMostFlushes; ++flush) {
        profile->Flush();
        if (profile->saveFault() == SaveFault::none) break;
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(profile->saveFault(), SaveFault::none) << "round " << round << " could not save";
    Preferences::Values left = profile->values();
    profile.reset();
    return left;
}

// A start that another program keeps from its work for a moment is tried again, as the player would.
void Start(std::optional<ProfileFile>& profile, const std::filesystem::path& path) {
    for (int attempt = 1;; ++attempt) {
        try {
            profile.emplace(path);
            return;
        } catch (const std::runtime_error&) {
            if (attempt == kMostStarts) throw;
            std::this_thread::sleep_for(1ms);
        }
    }
}

// How the start after a quit differs from what the quit left; empty if it does not.
std::string Loss(const ProfileFile& start, const Preferences::Values& left) {
    if (start.begunAnew() || start.movedAside()) return "the file was found damaged, and a new one begun";
    if (start.values() == left) return {};
    const auto shown = [](const Preferences::Values& values, const std::string& key) -> std::string {
        const auto value = values.find(key);
        if (value == values.end()) return "none";
        if (const auto* text = std::get_if<std::string>(&value->second)) return text->substr(0, text->find('-'));
        return std::to_string(std::get<int>(value->second));
    };
    return "values older than the quit left: " + KeyOf(0) + ' ' + shown(start.values(), KeyOf(0)) + " for " +
           shown(left, KeyOf(0)) + ", Frame " + shown(start.values(), "Frame") + " for " + shown(left, "Frame");
}

// Another program that reads the profile over and over, each time on a connection of its own, as a backup tool may.
class Reader {
public:
    explicit Reader(const std::filesystem::path& path) : thread_([this, path] { Read(path); }) {}
    ~Reader() {
        stopping_ = true;
        thread_.join();
    }
    Reader(const Reader&) = delete;

    int reads() const { return reads_; }

private:
    void Read(const std::filesystem::path& path) {
        while (!stopping_) {
            sqlite3* connection = nullptr;
            if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                sqlite3_exec(connection, "SELECT count(*), max(value) FROM prefs", nullptr, nullptr, nullptr) ==
                    SQLITE_OK) {
                ++reads_;
            }
            sqlite3_close(connection);
            std::this_thread::sleep_for(1ms);
        }
    }

    std::atomic<bool> stopping_ = false;
    std::atomic<int> reads_ = 0;
    std::thread thread_;
};

class CheckpointRace : public testing::Test {
protected:
    ~CheckpointRace() override { platform::SetLogSink(console); }

    ScratchFolder folder;
    const std::filesystem::path path = folder / "profile.db";
    platform::LogSink console = platform::SetLogSink([](platform::Severity, std::string_view) {});
};

class CheckpointRaces : public CheckpointRace, public testing::WithParamInterface<bool> {};

// Rounds of play, each quit and started again, while the checkpoints' thread is held where a checkpoint that follows a
// whole one could miss the commit that begins the WAL again: every start finds the file sound, and all that the quit
// left.
TEST_P(CheckpointRaces, EveryStartFindsWhatTheQuitLeft) {
    const SlowCheckpoints machine(kBusyMachine);
    std::optional<ProfileFile> profile(path);
    std::optional<Reader> reader;  // once the file is there, which its first start makes alone
    if (GetParam()) reader.emplace(path);
    const Clock::duration length = Soaking() ? Clock::duration(150s) : Clock::duration(kShortRun);
    const Clock::time_point start = Clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    int rounds = 0, losses = 0;
    std::string firstLoss;
    while (Clock::now() - start < length) {
        ++rounds;
        std::minstd_rand random(rounds);
        std::uniform_int_distribution<std::chrono::microseconds::rep> work(0, kLongestFrameWork.count());
        for (int frame = 1; frame <= kLargeFrames; ++frame) {
            PlayLargeFrame(*profile, rounds, frame);
            std::this_thread::sleep_for(std::chrono::microseconds(work(random)));
        }
        const Preferences::Values left = EndAndQuit(profile, rounds);
        Start(profile, path);
        if (const std::string loss = Loss(*profile, left); !loss.empty() && losses++ == 0)
            firstLoss = "after round " + std::to_string(rounds) + ", at " + std::to_string(seconds()) + " s, " + loss;
    }
    std::cout << rounds << " rounds in " << seconds() << " s, " << losses << " lost; " << machine.checkpoints()
              << " checkpoints held, " << machine.overruns() << " overran the WAL";
    if (reader) std::cout << "; " << reader->reads() << " reads beside them";
    std::cout << '\n';
    EXPECT_EQ(losses, 0) << "the first: " << firstLoss;
    EXPECT_EQ(machine.overruns(), 0);
    EXPECT_GT(machine.heldAfterTheHeader(), 0) << "no checkpoint was held";
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckpointRaces, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "BesideAReader" : "Alone";
});

// The same race, step by step: where the checkpoints' thread waits in turn, and whether a frame commits there before
// it goes on. A checkpoint takes a frame before it reads the header, and so the whole WAL; the one that the frame asked
// for reads the header of that whole WAL, and waits after it while the next frame begins the WAL again. Where the
// frame's commit is put off while a checkpoint runs, no second one follows, and the round goes on from there.
struct Step {
    SlowCheckpoints::Moment moment;
    bool commit;
};
constexpr Step kRace[] = {{SlowCheckpoints::Moment::beforeTheLock, true},
                          {SlowCheckpoints::Moment::afterTheHeader, false},
                          {SlowCheckpoints::Moment::beforeTheLock, false},
                          {SlowCheckpoints::Moment::afterTheHeader, true}};
constexpr int kSteppedRounds = 3, kMostFramesToACheckpoint = 50;
// For the thread to come to its next moment: a design that checkpoints otherwise goes on without it.
constexpr std::chrono::milliseconds kLongestStep{300};

TEST_F(CheckpointRace, ACommitThatBeginsTheWalAgainBesideACheckpointLosesNothing) {
    SlowCheckpoints machine({});
    std::optional<ProfileFile> profile(path);
    int raced = 0, losses = 0;
    std::string firstLoss;
    for (int round = 1; round <= kSteppedRounds; ++round) {
        machine.Hold();
        int frame = 0;
        do {  // until a frame asks for a checkpoint
            PlayLargeFrame(*profile, round, ++frame);
        } while (machine.Held(10ms) == SlowCheckpoints::Moment::none && frame < kMostFramesToACheckpoint);
        int steps = 0;
        for (const Step& step : kRace) {
            if (machine.Held(kLongestStep) != step.moment) break;
            if (step.commit) PlayLargeFrame(*profile, round, ++frame);
            machine.LetOn();
            ++steps;
        }
        raced += steps == std::ssize(kRace);
        machine.Release();
        const Preferences::Values left = EndAndQuit(profile, round);
        Start(profile, path);
        if (const std::string loss = Loss(*profile, left); !loss.empty() && losses++ == 0)
            firstLoss = "after round " + std::to_string(round) + ", " + loss;
    }
    std::cout << raced << " of " << kSteppedRounds << " rounds took every step, " << losses << " lost; "
              << machine.overruns() << " checkpoints overran the WAL\n";
    EXPECT_EQ(losses, 0) << "the first: " << firstLoss;
    EXPECT_EQ(machine.overruns(), 0);
}

}  // namespace
