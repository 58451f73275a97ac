#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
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
    bool mounted() const { return mounted_; }
    // What the game is to tell of it once it is full: the disk, or the limit on the size of files.
    SaveFault full() const { return mounted_ ? SaveFault::diskFull : SaveFault::sizeLimit; }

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
        EXPECT_EQ(game->prefs().saveFault(), disk.full());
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

// What another program reads of the table in a file, row by row, without its index.
Preferences::Values TableOf(const fs::path& file) {
    Preferences::Values values;
    sqlite3* reader = nullptr;
    sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(reader, "SELECT key, value FROM prefs NOT INDEXED", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        switch (sqlite3_column_type(rows, 1)) {
            case SQLITE_INTEGER: values[key] = sqlite3_column_int(rows, 1); break;
            case SQLITE_FLOAT: values[key] = static_cast<float>(sqlite3_column_double(rows, 1)); break;
            default: values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(reader);
    return values;
}

// The quit finds the file damaged, and the disk too full for a new one: the log names the file that holds the
// progress, the damaged one moved aside, and that file does hold it.
TEST_F(SmallDiskTest, AQuitWhoseNewFileFindsNoRoomNamesTheFileThatHoldsTheProgress) {
    if (!disk.mounted())
        GTEST_SKIP() << "no disk can be mounted here, and a limit on the size of files fails the check";
    Preferences::Values last;
    {
        auto game = Launch();
        for (int star = 0; star < 327; ++star) game->prefs().SetInt("Star" + std::to_string(star), 1);
        Win(*game, 0);
        game->prefs().Flush();
        // The header of the index's root, which play does not change: the table is still whole.
        const int file = open(path.c_str(), O_RDWR);
        ASSERT_EQ(pwrite(file, "\x55", 1, 8192), 1);
        close(file);
        disk.Leave(24 << 10);  // room for the quit's store, but not for a new file
        game->Quit();
        last = game->prefs().values();
    }
    ASSERT_FALSE(warnings.empty());
    const std::string aside = (disk / "profile.db.damaged").string();
    EXPECT_NE(warnings.back().find("all of the progress lies in " + aside + ","), std::string::npos) << warnings.back();
    EXPECT_EQ(warnings.back().find("is lost"), std::string::npos) << warnings.back();
    disk.Free();
    EXPECT_TRUE(TableOf(aside) == last);
    EXPECT_GT(last.size(), 327u);
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(file.c_str(), &connection);
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(connection);
}

constexpr char kRootsSwapped[] =
    "PRAGMA writable_schema = ON;"
    "UPDATE sqlite_schema SET rootpage = CASE type WHEN 'table' THEN 3 ELSE 2 END WHERE tbl_name = 'prefs';"
    "PRAGMA schema_version = 1000";

// Another program swaps the roots of the table and its index while the game plays, whose next commit finds the damage,
// on a disk too full for the new file: the quit names the file moved aside, from which a repair gets back what was
// saved until then.
TEST_F(SmallDiskTest, AQuitWhoseRenewalFoundNoRoomNamesTheFileThatHoldsTheProgress) {
    if (!disk.mounted()) GTEST_SKIP() << "no disk can be mounted here";
    Preferences::Values saved;
    {
        auto game = Launch();
        for (int star = 0; star < 327; ++star) game->prefs().SetInt("Star" + std::to_string(star), 1);
        game->prefs().Flush();
        saved = game->prefs().values();
        RunSql(path, kRootsSwapped);
        disk.Leave(24 << 10);
        ASSERT_TRUE(game->Until([&] { return game->prefs().saveFault() == SaveFault::diskFull; }));
        game->Quit();
    }
    ASSERT_FALSE(warnings.empty());
    const std::string aside = (disk / "profile.db.damaged").string();
    EXPECT_NE(warnings.back().find("the progress until the damage was found (what changed since is lost) lies in " +
                                   aside + ","),
              std::string::npos)
        << warnings.back();
    disk.Free();
    for (const char* part : {"", "-wal"}) fs::copy_file(aside + part, folder / (std::string("repaired.db") + part));
    RunSql(folder / "repaired.db",
           "PRAGMA writable_schema = ON;"
           "UPDATE sqlite_schema SET rootpage = CASE type WHEN 'table' THEN 2 ELSE 3 END WHERE tbl_name = 'prefs';"
           "PRAGMA schema_version = 1001");
    EXPECT_TRUE(TableOf(folder / "repaired.db") == saved);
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
            const bool mounted = disk.mounted();
            EXPECT_NE(message.find(mounted ? "the disk is full" : "the system limits the size"), std::string::npos)
                << message;
            EXPECT_NE(message.find(mounted ? "Free some space" : "Raise the limit"), std::string::npos) << message;
        }
        EXPECT_EQ(disk.Files(), before);
        disk.Free();
    }
}

}  // namespace
