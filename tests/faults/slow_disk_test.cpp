#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/log.h"
#include "platform/profile_file.h"
#include "playtest/autopilot.h"
#include "playtest/battle.h"
#include "playtest/monkey/monkey.h"
#include "playtest/session.h"
#include "playtest/slow_syncs.h"
#include "shell/localisation.h"
#include "shell/profile_notice.h"
#include "support/apart.h"
#include "support/profile_files.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::Preferences;
using platform::ProfileFile;
using platform::SaveFault;
using playtest::SlowSyncs;

// The first battle on a profile in a file, whose disk's syncs the test holds or fails.
class SlowDisk : public testing::Test {
protected:
    // From the launch, so that the profile's notice is there.
    SlowDisk() {
        playtest::Monkey(game).GoHome();
        playtest::EnterBattle(game, 0);
        playtest::EngageAutopilot(game, true);
    }

    // What the game held last, once it has quit and let go of the file.
    Preferences::Values Quit() {
        game.Quit();
        Preferences::Values last = game.prefs().values();
        session.reset();
        return last;
    }

    // Frames, each followed by a moment of the wall clock, so that the checkpoints' own thread has time to do its work
    // while the game runs far faster than real time.
    bool PlayUntil(const std::function<bool()>& condition) {
        return game.Until([&] {
            std::this_thread::sleep_for(1ms);
            return condition();
        });
    }

    ScratchFolder folder;
    const std::filesystem::path path = folder / "profile.db";
    SlowSyncs disk{0ms};
    WarningsHeard heard;
    std::vector<std::string>& warnings = heard.lines;
    std::optional<playtest::Session> session{std::in_place, playtest::Options{.profile = path}};
    playtest::Session& game = *session;
};

// What another program reads of a key in the file: what the frames have committed, and what a kill would leave.
double Stored(const std::filesystem::path& path, const char* key) {
    sqlite3* reader = nullptr;
    sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* online = nullptr;
    sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = ?", -1, &online, nullptr);
    sqlite3_bind_text(online, 1, key, -1, SQLITE_STATIC);
    const double stored = sqlite3_step(online) == SQLITE_ROW ? sqlite3_column_double(online, 0) : -1;
    sqlite3_finalize(online);
    sqlite3_close(reader);
    return stored;
}

// The online clock, which the frames commit.
double StoredOnlineTime(const std::filesystem::path& path) { return Stored(path, "Time"); }

// While the disk holds the first sync of a checkpoint, the battle plays on for ten seconds: its frames put their
// commits off, since the checkpoint has the file, and the first frame after it commits them all. Once they have waited
// more than a second of the wall clock, the game tells that the progress waits for the disk. The quit then waits for
// the disk, and the file has it all.
TEST_F(SlowDisk, NoFrameWaitsForASync) {
    disk.Hold();
    const int syncsOfTheGame = SlowSyncs::syncsOnThisThread();
    const auto syncing = [&] { return disk.syncsWaiting() > 0 || SlowSyncs::syncsOnThisThread() > syncsOfTheGame; };
    ASSERT_TRUE(PlayUntil(syncing)) << "no checkpoint began";
    const auto held = std::chrono::steady_clock::now();
    const auto& profile = dynamic_cast<const ProfileFile&>(game.prefs());
    const float onlineBefore = game.prefs().GetFloat("Time");
    game.Wait(10);
    std::this_thread::sleep_until(held + 1100ms);
    game.Step();
    EXPECT_EQ(disk.syncsWaiting(), 1);
    EXPECT_EQ(SlowSyncs::syncsOnThisThread(), syncsOfTheGame);
    EXPECT_EQ(game.prefs().saveFault(), SaveFault::waiting);
    EXPECT_GE(game.prefs().GetFloat("Time"), onlineBefore + 9);  // the online clock, which the frames commit
    EXPECT_TRUE(profile.putOff());
    EXPECT_LE(StoredOnlineTime(path), onlineBefore);

    disk.Release();
    ASSERT_TRUE(PlayUntil([&] { return !profile.putOff(); })) << "the commits waited after the checkpoint";
    EXPECT_EQ(game.prefs().saveFault(), SaveFault::none);
    EXPECT_EQ(StoredOnlineTime(path), game.prefs().GetFloat("Time"));
    const Preferences::Values last = Quit();
    EXPECT_EQ(SlowSyncs::syncsOnThisThread(), syncsOfTheGame);  // the quit's checkpoint is synced by its own thread
    EXPECT_EQ(ProfileFile(path).values(), last);
    EXPECT_EQ(warnings.size(), 2u);  // that the progress waits, and that it is saved again
}

// The battle plays on at its own pace while the disk holds a checkpoint's sync. A kill would leave what the file
// holds, so whenever that is more than a second of play behind the game, the player is told that the progress waits
// for the disk (and not that it is saved), until a commit goes again.
TEST_F(SlowDisk, AKillCostsNoMoreThanASecondOfPlayUntold) {
    constexpr int kFramesOfASecond = 50, kHeldFrames = 3 * kFramesOfASecond;
    constexpr auto kFrame = 20ms;
    int frame = 0;
    game.afterFrame = [&] { game.prefs().SetInt("PlayedFrame", ++frame); };  // which the next frame commits
    disk.Hold();
    ASSERT_TRUE(PlayUntil([&] { return disk.syncsWaiting() > 0; })) << "no checkpoint began";
    const auto& profile = dynamic_cast<const ProfileFile&>(game.prefs());
    int untold = 0, told = 0, shown = 0, mostBehind = 0;
    while (frame < kHeldFrames) {
        std::this_thread::sleep_for(kFrame);  // never closer together than the game's pace, as a catch-up brings them
        game.Step();
        // The frames that the file lacks, besides the last: more than a second's worth and one must be told.
        const int behind = frame - 1 - static_cast<int>(Stored(path, "PlayedFrame"));
        mostBehind = std::max(mostBehind, behind);
        const bool telling = game.prefs().saveFault() == SaveFault::waiting && !game.prefs().committed();
        told += telling;
        shown += telling && game.Shown("ProfileNotice/Plate");
        untold += behind > kFramesOfASecond + 1 && !telling;
    }
    std::cout << frame << " frames played, at most " << mostBehind << " behind in the file; " << untold
              << " more than a second behind untold, " << told << " told\n";
    EXPECT_EQ(disk.syncsWaiting(), 1) << "the sync was not held throughout";
    EXPECT_GT(mostBehind, 2 * kFramesOfASecond);
    EXPECT_EQ(untold, 0);
    EXPECT_GT(shown, 0) << "the notice did not show";

    disk.Release();
    ASSERT_TRUE(PlayUntil([&] { return !profile.putOff(); })) << "the commits waited after the checkpoint";
    game.Step();
    EXPECT_EQ(game.prefs().saveFault(), SaveFault::none);
    // The notice stays a moment after saves work again, so that it can be read, and then goes.
    EXPECT_TRUE(PlayUntil([&] { return !game.Shown("ProfileNotice/Plate"); }));
    const Preferences::Values last = Quit();
    EXPECT_EQ(ProfileFile(path).values(), last);
}

struct Refusal {
    const char* name;
    int result;
    const char* told;                      // the notice's text key
    std::chrono::milliseconds slowness{};  // of each sync, before it fails
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedSyncs : public SlowDisk, public testing::WithParamInterface<Refusal> {};

// A checkpoint that fails keeps what was committed in the WAL: the player is told so from the next frame on, until a
// moment after one works again, and then nothing is missing.
TEST_P(RefusedSyncs, AreToldAtTheNextFrameAndCostNothing) {
    disk.Refuse(GetParam().result);
    ASSERT_TRUE(PlayUntil([&] { return game.prefs().saveFault() != SaveFault::none; })) << "no checkpoint failed";
    EXPECT_FALSE(game.Shown("ProfileNotice/Plate"));
    game.Step();
    EXPECT_TRUE(game.Shown("ProfileNotice/Plate"));
    EXPECT_EQ(game.TextOf("ProfileNotice/Plate/Label") + ' ', CustomLocalization::Get(GetParam().told));

    disk.Refuse(0);
    ASSERT_TRUE(PlayUntil([&] { return game.prefs().saveFault() == SaveFault::none; })) << "no checkpoint worked again";
    game.Wait(ProfileNotice::kMomentSeconds + 0.04);
    EXPECT_FALSE(game.Shown("ProfileNotice/Plate"));
    const Preferences::Values last = Quit();
    EXPECT_EQ(ProfileFile(path).values(), last);
    EXPECT_EQ(warnings.size(), 2u);  // that saves fail, and that they work again
}

class RefusedSyncsAndAKill : public testing::TestWithParam<Refusal> {};

// While only the checkpoints fail, every frame's commit is in the WAL, and the profile says so although it tells the
// fault, but for a commit that a checkpoint under way puts off, which a failed one, however slow, leaves to most
// frames: a kill then costs nothing, and the next start finds what the last frame held.
TEST_P(RefusedSyncsAndAKill, CostNothingOnceTheProfileSaysItIsCommitted) {
    const ScratchFolder folder;
    const std::filesystem::path path = folder / "profile.db";
    const Ended ended = RunApart([&](const auto& say) {
        SlowSyncs disk(GetParam().slowness);
        playtest::Session game({.profile = path});
        // Slow syncs fail from the first checkpoint in play, since one that copied all the WAL and then met the
        // refusal as the WAL began again would keep the commits from it until a sync worked.
        const bool fromTheStart = GetParam().slowness > 0ms;
        if (fromTheStart) disk.Refuse(GetParam().result);
        playtest::Monkey(game).GoHome();
        playtest::EnterBattle(game, 0);
        playtest::EngageAutopilot(game, true);
        if (!fromTheStart) disk.Refuse(GetParam().result);
        const auto& file = dynamic_cast<const ProfileFile&>(game.prefs());
        int framesTold = 0, framesNotCommitted = 0, framesPutOff = 0;
        for (int frame = 0; frame < 600 || !file.committed(); ++frame) {
            game.Step();
            std::this_thread::sleep_for(500us);
            if (game.prefs().saveFault() == SaveFault::none) continue;
            ++framesTold;
            framesPutOff += file.putOff();
            framesNotCommitted += !file.committed() && !file.putOff();
        }
        // A quarter put off is far more than a pacing of the failed checkpoints leaves, and far less than none leaves.
        const bool fewPutOff = framesPutOff * 4 < framesTold;
        say(std::to_string(framesTold) + " told, " + std::to_string(framesNotCommitted) + " not committed" +
            (fewPutOff ? "" : ", " + std::to_string(framesPutOff) + " put off") + "\n");
        say(Listed(game.prefs().values()));
        raise(SIGKILL);
    });
    const std::string& said = ended.said;
    ASSERT_TRUE(WIFSIGNALED(ended.status)) << said;
    const std::string counts = said.substr(0, said.find('\n') + 1);
    std::cout << counts;
    EXPECT_THAT(counts, testing::MatchesRegex("[1-9][0-9]* told, 0 not committed\n"));
    EXPECT_TRUE(Listed(ProfileFile(path).values()) == said.substr(counts.size())) << counts;
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedSyncsAndAKill,
                         testing::Values(Refusal{"DiskFull", SQLITE_FULL, "787"},
                                         Refusal{"DiskError", SQLITE_IOERR_FSYNC, "790"},
                                         Refusal{"SlowDiskError", SQLITE_IOERR_FSYNC, "790", 20ms}));

INSTANTIATE_TEST_SUITE_P(Faults, RefusedSyncs,
                         testing::Values(Refusal{"DiskFull", SQLITE_FULL, "803"},
                                         Refusal{"DiskError", SQLITE_IOERR_FSYNC, "803"}));

// A checkpoint finds the file damaged: it is moved aside, and all that the game holds goes into a new one, which is
// made beside the frames.
TEST_F(SlowDisk, DamageFoundByACheckpointRenewsTheFile) {
    disk.Refuse(SQLITE_CORRUPT);
    const auto setAside = [&] { return std::filesystem::exists(folder / "profile.db.damaged"); };
    ASSERT_TRUE(PlayUntil(setAside)) << "no checkpoint found damage";
    disk.Refuse(0);
    ASSERT_TRUE(PlayUntil([&] { return game.prefs().renewals() > 0; })) << "no new file was made";
    EXPECT_EQ(game.prefs().saveFault(), SaveFault::none);
    game.Step(2);
    EXPECT_EQ(game.TextOf("ProfileNotice/Plate/Label") + ' ', CustomLocalization::Get("786"));
    const Preferences::Values last = Quit();
    EXPECT_EQ(ProfileFile(path).values(), last);
}

}  // namespace
