#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/profile_file.h"
#include "playtest/battle.h"
#include "playtest/monkey/monkey.h"
#include "playtest/session.h"
#include "shell/localisation.h"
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
    // Leaves so much room, or lets no file grow past it.
    void Leave(rlim_t bytes) {
        if (!mounted_) return LimitFiles(bytes);
        Fill();
        fs::resize_file(folder_ / "filler", fs::file_size(folder_ / "filler") - bytes);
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

    // The notice shows from the frame after a failed save on, until the frame after the next save that works.
    void WatchTheNotice(playtest::Session& game) {
        ASSERT_EQ(game.Shown("ProfileNotice/Plate"), failedBefore) << "at " << game.secondsPlayed() << " s";
        if (failedBefore) {
            EXPECT_EQ(game.TextOf("ProfileNotice/Plate/Label") + ' ', CustomLocalization::Get("787"));
            ++framesTold;
        }
        failedBefore = game.prefs().saveFault() != SaveFault::none;
    }

    ScratchFolder folder;
    SmallDisk disk{folder / "disk"};
    const fs::path path = disk / "profile.db";
    bool failedBefore = false;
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
        game->Step(2);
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

// No file may grow past `bytes` while this lasts, as under `ulimit -f`.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit = {std::min(bytes, before_.rlim_max), before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }
    FileSizeLimit(const FileSizeLimit&) = delete;

private:
    rlimit before_ = {};
};

// The quit at each moment of frames that fill the room left beside the file, too little for the WAL to grow to the
// length that asks for a checkpoint, on a disk nearly full or under `ulimit -f 64`: a store that finds no room has the
// WAL copied into the file, which empties it, and tries again.
TEST_F(SmallDiskTest, AQuitThatFindsNoRoomMakesItAndKeepsEverything) {
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "ulimit -f 64" : "48 KiB left on the disk");
        int lost = 0;
        for (int frames = 0; frames < 40; ++frames) {
            SCOPED_TRACE(testing::Message() << "the quit after " << frames << " frames");
            Preferences::Values last;
            {
                ProfileFile profile(path);
                for (int map = 0; map < 100; ++map) profile.SetInt("BestScore" + std::to_string(map), 1000);
                profile.Flush();
                std::optional<FileSizeLimit> limit;
                if (limited) {
                    limit.emplace(64 << 10);
                } else {
                    disk.Leave(48 << 10);
                }
                for (int frame = 1; frame <= frames; ++frame) {
                    profile.SetInt("BestScore" + std::to_string(frame), 1000 + frame);
                    profile.SetFloat("Time", frame);
                    profile.Commit();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                profile.SetInt("IdMap", frames);
                profile.Flush();
                EXPECT_EQ(profile.saveFault(), SaveFault::none);
                last = profile.values();
            }
            disk.Free();
            lost += ProfileFile(path).values() != last;
            for (const std::string& file : disk.Files()) fs::remove(disk / file);
        }
        EXPECT_EQ(lost, 0) << "of 40 quits";
    }
    for (const std::string& warning : warnings) EXPECT_EQ(warning.find("is lost"), std::string::npos) << warning;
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
