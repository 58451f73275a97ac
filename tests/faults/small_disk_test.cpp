#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/profile_file.h"
#include "playtest/battle.h"
#include "playtest/monkey/monkey.h"
#include "playtest/session.h"
#include "shell/localisation.h"
#include "shell/profile_notice.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::Preferences;
using platform::ProfileFile;
using platform::SaveFault;

// A disk of 1 MiB that holds only the profile: a tmpfs where the machine lets the test mount one, else a limit on
// the size of every file that the process writes, which the kernel enforces in the same way.
class SmallDisk {
public:
    static constexpr rlim_t kMountedBytes = 1 << 20;
    static constexpr rlim_t kFileBytes = 256 << 10;

    explicit SmallDisk(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
        mounted_ = mount("voidlark", folder_.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (mounted_) return;
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        LimitFiles(kFileBytes);
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
        if (!mounted_) setrlimit(RLIMIT_FSIZE, &before_);
    }
    SmallDisk(const SmallDisk&) = delete;

    fs::path operator/(const std::string& name) const { return folder_ / name; }

    // Takes up all the room that is left.
    void Fill() {
        if (!mounted_) return LimitFiles(0);
        const int filler = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const std::string block(512, 'x');
        while (write(filler, block.data(), block.size()) > 0) continue;
        close(filler);
    }
    void Free() {
        if (!mounted_) return LimitFiles(kFileBytes);
        fs::remove(folder_ / "filler");
    }

    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename());
        names.erase("filler");
        return names;
    }

private:
    void LimitFiles(rlim_t bytes) {
        const rlimit limit = {std::min(bytes, before_.rlim_max), before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    fs::path folder_;
    bool mounted_ = false;
    rlimit before_ = {};
};

class SmallDiskTest : public testing::Test {
protected:
    ~SmallDiskTest() override { platform::SetLogSink(console); }

    // From the launch, so that the profile's notice is there, to the hub.
    std::unique_ptr<playtest::Session> Launch() {
        auto game = std::make_unique<playtest::Session>(playtest::Options{.profile = path});
        game->Set("RemoveAds", "1");
        playtest::Monkey(*game).GoHome();
        game->afterFrame = [this, &session = *game] { WatchTheNotice(session); };
        return game;
    }

    void Win(playtest::Session& game, int map) {
        playtest::EnterBattle(game, map);
        EXPECT_EQ(playtest::FlyBattle(game).result, "win") << map;
    }

    // The notice shows from the frame after a failed save on, until a moment after saves work again.
    void WatchTheNotice(playtest::Session& game) {
        const bool shown = game.Shown("ProfileNotice/Plate");
        if (failedBefore) {
            ASSERT_TRUE(shown) << "at " << game.secondsPlayed() << " s";
        }
        if (shown) {
            ASSERT_LE(game.secondsPlayed() - lastFailure, ProfileNotice::kMomentSeconds + 0.03)
                << "at " << game.secondsPlayed() << " s";
            EXPECT_EQ(game.TextOf("ProfileNotice/Plate/Label") + ' ', CustomLocalization::Get("787"));
            ++framesTold;
        }
        failedBefore = game.prefs().saveFault() != SaveFault::none;
        if (failedBefore) lastFailure = game.secondsPlayed();
    }

    ScratchFolder folder;
    SmallDisk disk{folder / "disk"};
    const fs::path path = disk / "profile.db";
    bool failedBefore = false;
    double lastFailure = -100;  // seconds played
    int framesTold = 0;
    std::vector<std::string> warnings;
    platform::LogSink console = platform::SetLogSink([this](platform::Severity severity, std::string_view line) {
        if (severity == platform::Severity::Warning) warnings.emplace_back(line);
    });
};

TEST_F(SmallDiskTest, HoldsTheProgressOfManyBattles) {
    Preferences::Values last;
    {
        auto game = Launch();
        for (int map = 0; map < 4; ++map) Win(*game, map);
        game->Quit();
        last = game->prefs().values();
    }
    EXPECT_EQ(warnings, std::vector<std::string>());
    EXPECT_EQ(framesTold, 0);
    EXPECT_EQ(ProfileFile(path).values(), last);
    EXPECT_EQ(std::get<int>(last.at("IdMap")), 4);
}

TEST_F(SmallDiskTest, ProgressMadeWhileTheDiskIsFullIsSavedOnceThereIsRoom) {
    Preferences::Values last;
    {
        auto game = Launch();
        Win(*game, 0);
        game->prefs().Flush();  // which empties the WAL, leaving it no room to write in
        disk.Fill();
        Win(*game, 1);
        EXPECT_EQ(game->prefs().saveFault(), SaveFault::diskFull);
        EXPECT_GT(framesTold, 0);
        disk.Free();
        game->Wait(ProfileNotice::kMomentSeconds + 0.04);
        EXPECT_FALSE(game->Shown("ProfileNotice/Plate"));
        Win(*game, 2);
        game->Quit();
        last = game->prefs().values();
    }
    EXPECT_EQ(warnings.size(), 2u);  // that saves fail, and that they work again
    EXPECT_EQ(ProfileFile(path).values(), last);
    EXPECT_EQ(std::get<int>(last.at("IdMap")), 3);
}

TEST_F(SmallDiskTest, AtAQuitOnAFullDiskTheFileKeepsWhatWasSavedBefore) {
    Preferences::Values saved;
    {
        auto game = Launch();
        Win(*game, 0);
        game->prefs().Flush();
        saved = game->prefs().values();
        disk.Fill();
        Win(*game, 1);
        game->Quit();
    }
    disk.Free();
    EXPECT_EQ(ProfileFile(path).values(), saved);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("is lost"), std::string::npos) << warnings.back();
}

// Whether or not a profile is there, the start stops with the file named and what to do, and leaves nothing behind.
TEST_F(SmallDiskTest, AFullDiskAtTheStartIsToldInPlainWordsAndLeavesNoStubs) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "an existing profile" : "a new profile");
        if (existing) ProfileFile(path).SetInt("coin", 5);
        disk.Fill();
        const std::set<std::string> before = disk.Files();
        try {
            ProfileFile profile(path);
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find("the disk is full"), std::string::npos) << message;
            EXPECT_NE(message.find("Free some space"), std::string::npos) << message;
        }
        EXPECT_EQ(disk.Files(), before);
        disk.Free();
    }
}

}  // namespace
