#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/profile_file.h"
#include "playtest/slow_syncs.h"
#include "support/apart.h"
#include "support/profile_files.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::Preferences;
using platform::ProfileFile;
using platform::SaveFault;
using playtest::SlowSyncs;
namespace fs = std::filesystem;

constexpr int kKeys = 300;  // enough to span several pages

void Fill(Preferences& profile, int value = 1) {
    for (int key = 0; key < kKeys; ++key) profile.SetInt("Star" + std::to_string(key), value);
}

// Another program makes the file's table point at the wrong pages: the next commit finds it damaged.
void Damage(const fs::path& path) { EXPECT_EQ(SwapTheRoots(path), SQLITE_OK); }

// Commits as frames do, a moment of the wall clock apart, until the renewal's new file is made.
bool CommitUntilRenewed(ProfileFile& profile, int renewals = 1) {
    for (int frame = 0; frame < 5000 && profile.renewals() < renewals; ++frame) {
        std::this_thread::sleep_for(1ms);
        profile.Commit();
    }
    return profile.renewals() == renewals;
}

// As a player, with the folder the player's own.
std::string AsAPlayer(const fs::path& folder, const std::function<std::string()>& body) {
    if (geteuid() == 0 && chown(folder.c_str(), 65534, 65534) != 0) return "cannot give the folder away";
    return SaidApart(true, body);
}

class Renewal : public testing::Test {
protected:
    ScratchFolder folder;
    const fs::path path = folder / "profile.db";
    WarningsHeard heard;
    std::vector<std::string>& warnings = heard.lines;
};

// Damage found while the folder takes no new names for a moment: each commit tries the move aside again, and once the
// folder allows it, the new file takes all that the session held.
TEST_F(Renewal, AMoveAsideThatIsRefusedIsTriedAgainUntilItWorks) {
    const fs::path folder = this->folder / "";
    const std::string wrong = AsAPlayer(folder, [&]() -> std::string {
        Preferences::Values last;
        {
            ProfileFile profile(path);
            Fill(profile);
            profile.Flush();
            Damage(path);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            profile.SetInt("coin", 900);
            for (int frame = 0; frame < 100; ++frame) profile.Commit();
            if (profile.saveFault() != SaveFault::notAllowed) return "the refusal was not told as such";
            fs::permissions(folder, fs::perms::owner_all);
            if (!CommitUntilRenewed(profile)) return "no renewal once the folder allowed it";
            if (profile.saveFault() != SaveFault::none) return "a fault after the renewal";
            profile.SetInt("IdMap", 3);
            profile.Commit();
            last = profile.values();
        }
        if (!fs::exists(folder / "profile.db.damaged")) return "the damaged file is not set aside";
        for (const char* stray : {"profile.db.damaged-moving", "profile.db.damaged2", "profile.db.damaged2-moving"})
            if (fs::exists(folder / stray)) return std::string("a stray ") + stray;
        if (last.size() != kKeys + 2u) return "the session lost keys";
        return ProfileFile(path).values() == last ? "" : "the new file lacks what the session held";
    });
    EXPECT_EQ(wrong, "");
}

// A renewal's new file is made on a thread of its own: while the disk holds its syncs, the frames' commits return, and
// once it lets them go, nothing is missing.
TEST_F(Renewal, NeverWaitsForASync) {
    SlowSyncs disk(0ms);
    Preferences::Values last;
    {
        ProfileFile profile(path);
        Fill(profile);
        profile.Flush();
        Damage(path);
        disk.Hold();
        profile.SetInt("coin", 900);
        std::atomic<int> syncsHeld = 0;
        auto frames = std::async(std::launch::async, [&] {
            for (int frame = 0; frame < 500 && syncsHeld == 0; ++frame) {
                profile.Commit();
                std::this_thread::sleep_for(1ms);
                syncsHeld = disk.syncsWaiting();
            }
        });
        EXPECT_EQ(frames.wait_for(5s), std::future_status::ready) << "a commit waited for the disk";
        EXPECT_GT(syncsHeld, 0) << "no sync of the new file was held";
        EXPECT_EQ(profile.renewals(), 0);
        disk.Release();
        frames.wait();
        ASSERT_TRUE(CommitUntilRenewed(profile));
        last = profile.values();
    }
    EXPECT_EQ(ProfileFile(path).values(), last);
}

// A flush whose checkpoint finds the file damaged makes the new one, and returns once the new file holds everything by
// itself, synced: the background's promise.
TEST_F(Renewal, AFlushThatRenewsTheFileCopiesAndSyncsTheNewOne) {
    SlowSyncs disk(0ms);
    ProfileFile profile(path);
    Fill(profile);
    profile.Commit();
    disk.RefuseNext(SQLITE_CORRUPT);
    profile.Flush();
    EXPECT_EQ(profile.renewals(), 1);
    EXPECT_EQ(profile.saveFault(), SaveFault::none);
    fs::create_directory(folder / "alone");
    fs::copy_file(path, folder / "alone/profile.db");
    EXPECT_EQ(ProfileFile(folder / "alone/profile.db").values(), profile.values());
}

// Play always holds keys, but a profile with none must not fall over either.
TEST_F(Renewal, AnEmptyProfileFoundDamagedByAFlushIsRenewed) {
    SlowSyncs disk(0ms);
    {
        ProfileFile profile(path);
        disk.Refuse(SQLITE_CORRUPT);
        profile.Flush();
        disk.Refuse(0);
        profile.Flush();
        EXPECT_EQ(profile.renewals(), 1);
        EXPECT_EQ(profile.saveFault(), SaveFault::none);
    }
    EXPECT_TRUE(fs::exists(folder / "profile.db.damaged"));
    EXPECT_FALSE(ProfileFile(path).movedAside());
}

// The system's descriptors, all taken but a few while this lasts.
class FewDescriptorsLeft {
public:
    explicit FewDescriptorsLeft(int spare) {
        getrlimit(RLIMIT_NOFILE, &before_);
        rlimit few = before_;
        few.rlim_cur = 256;
        setrlimit(RLIMIT_NOFILE, &few);
        for (int taken; (taken = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(taken);
        for (; spare > 0 && !taken_.empty(); --spare, taken_.pop_back()) close(taken_.back());
    }
    ~FewDescriptorsLeft() {
        for (const int taken : taken_) close(taken);
        setrlimit(RLIMIT_NOFILE, &before_);
    }

private:
    rlimit before_{};
    std::vector<int> taken_;
};

// Started with a few descriptors left, or none once the start is done: the checkpoints go on, with their syncs, or
// their fault is told, and the WAL never grows while the player is told that all is saved.
TEST_F(Renewal, CheckpointsWithFewDescriptorsLeftWorkOrAreTold) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' own checks need descriptors, and take none as a fault of the program's";
#endif
    SlowSyncs disk(0ms);
    for (int spare = 0; spare <= 12; ++spare) {
        SCOPED_TRACE(testing::Message() << spare << " descriptors to spare");
        const fs::path path = folder / ("profile" + std::to_string(spare));
        const FewDescriptorsLeft few(spare);
        try {
            ProfileFile profile(path);
            const int syncsBefore = disk.syncs();
            for (int frame = 1; frame <= 200; ++frame) {
                Fill(profile, frame);
                profile.Commit();
                std::this_thread::sleep_for(200us);
            }
            profile.Flush();
            EXPECT_EQ(profile.GetInt("Star0"), 200);
            if (profile.saveFault() != SaveFault::none) continue;
            EXPECT_GT(disk.syncs(), syncsBefore);
            EXPECT_LE(fs::file_size(path.string() + "-wal"), 128u * 1024);
        } catch (const std::runtime_error&) {
            continue;  // too few to start with, which the start says
        }
    }
}

}  // namespace
