// What keeps the saves from the disk while the game plays is told as what it is, and costs nothing once it is lifted.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/profile_file.h"
#include "support/profile_files.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::Preferences;
using platform::ProfileFile;
using platform::SaveFault;
using Lift = std::function<void()>;

// What lifts an obstacle, and keeps it up at each frame meanwhile.
struct Laid {
    Lift lift;
    std::function<void()> eachFrame = [] {};
};

// No file may grow: the profile has reached its limit, as under `ulimit -f`.
Laid LimitTheSize(const fs::path& path) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit before = {};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limit = {static_cast<rlim_t>(fs::file_size(path)), before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    return {[before] { setrlimit(RLIMIT_FSIZE, &before); }};
}

// The file and its WAL marked so that the file system refuses every change to them.
Laid MarkTheFiles(const fs::path& path) {
    const fs::path wal = path.string() + "-wal";
    if (!MarkUnchangeable(path, true) || !MarkUnchangeable(wal, true)) {
        MarkUnchangeable(path, false);
        return {};
    }
    return {[=] {
        MarkUnchangeable(path, false);
        MarkUnchangeable(wal, false);
    }};
}

// The lowest descriptor that the profile's own files have open.
int LowestDescriptorOf(const fs::path& path) {
    int lowest = -1;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code unknown;
        const fs::path target = fs::read_symlink(entry.path(), unknown);
        if (unknown || !target.string().starts_with(path.string())) continue;
        const int descriptor = std::stoi(entry.path().filename().string());
        if (lowest < 0 || descriptor < lowest) lowest = descriptor;
    }
    return lowest;
}

// Another program swaps the roots of the table and its index, which the next commit finds, while no descriptor is
// left: every one below the profile's own is taken, and the limit lies at the lowest of those, so that the profile's
// own, which the renewal lets go of, cannot be had again.
Laid DamageWithNoDescriptorsLeft(const fs::path& path) {
    EXPECT_EQ(SwapTheRoots(path), SQLITE_OK);
    const int lowest = LowestDescriptorOf(path);
    EXPECT_GT(lowest, 2);
    rlimit before = {};
    getrlimit(RLIMIT_NOFILE, &before);
    const rlimit few = {static_cast<rlim_t>(lowest), before.rlim_max};
    setrlimit(RLIMIT_NOFILE, &few);
    std::vector<int> taken;
    for (int descriptor; (descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(descriptor);
    return {[=] {
        for (const int descriptor : taken) close(descriptor);
        setrlimit(RLIMIT_NOFILE, &before);
    }};
}

struct Obstacle {
    const char* name;
    Laid (*lay)(const fs::path& path);  // gives no lift where it cannot be laid here
    SaveFault told;
    const char* words;  // of the log
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

class SaveFaultsInPlay : public testing::TestWithParam<Obstacle> {
protected:
    ScratchFolder folder;
    const fs::path path = folder / "profile.db";
    WarningsHeard heard;
    std::vector<std::string>& warnings = heard.lines;
};

// Frames, each a moment of the wall clock apart, that add to the profile until `done`.
bool PlayUntil(ProfileFile& profile, const std::function<bool()>& done, const std::function<void()>& eachFrame = {},
               int frames = 3000) {
    for (int frame = 0; frame < frames; ++frame) {
        if (done()) return true;
        if (eachFrame) eachFrame();
        profile.SetString("Note" + std::to_string(profile.values().size()), std::string(300, 'n'));
        profile.Commit();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST_P(SaveFaultsInPlay, IsToldAsWhatItIsAndCostsNothingOnceLifted) {
    Preferences::Values last;
    {
        ProfileFile profile(path);
        for (int star = 0; star < 300; ++star) profile.SetInt("Star" + std::to_string(star), 1);
        profile.Flush();
#ifdef __SANITIZE_ADDRESS__
        if (GetParam().told == SaveFault::tooManyFiles)
            GTEST_SKIP() << "the sanitizers' own checks need descriptors, and take none as a fault of the program's";
#endif
        const Laid laid = GetParam().lay(path);
        if (!laid.lift) GTEST_SKIP() << "the file system here cannot lay that obstacle";
        const bool told = PlayUntil(
            profile, [&] { return profile.saveFault() != SaveFault::none; }, laid.eachFrame);
        laid.lift();
        ASSERT_TRUE(told) << "no save failed";
        EXPECT_EQ(profile.saveFault(), GetParam().told);
        const std::string said = "Cannot save progress to " + path.string() + ": " + GetParam().words;
        EXPECT_EQ(std::ranges::count_if(warnings, [&](const std::string& line) { return line.starts_with(said); }), 1)
            << testing::PrintToString(warnings);
        EXPECT_TRUE(PlayUntil(profile, [&] { return profile.saveFault() == SaveFault::none; }));
        profile.Flush();
        last = profile.values();
    }
    EXPECT_EQ(ProfileFile(path).values(), last);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultsInPlay,
    testing::Values(Obstacle{"SizeLimit", LimitTheSize, SaveFault::sizeLimit,
                             "the system limits the size of the files that the game may write"},
                    Obstacle{"Unchangeable", MarkTheFiles, SaveFault::refused,
                             "the file system refuses every change to it or to its folder, whoever asks"},
                    Obstacle{"NoDescriptors", DamageWithNoDescriptorsLeft, SaveFault::tooManyFiles,
                             "the system lets the game open no more files"}));

}  // namespace
