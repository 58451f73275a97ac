/*
 * Runs ProfileFile against real SQLite files in a scratch folder and judges it by what a newly
 * opened ProfileFile reads back. A test often closes one profile, by leaving an inner block or
 * ending a statement, before it opens the path again, because a second ProfileFile on a file in
 * use throws. Outsider reaches the same file over its own SQLite connection, to plant odd contents
 * or hold locks. Log messages go to a counter in the fixture, so a test can also check how often a
 * fault was told.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <thread>
#include <utility>

#include "platform/log.h"
#include "playtest/slow_syncs.h"
#include "support/scratch_folder.h"

namespace platform {
namespace {

// Some other program with the file open.
class Outsider {
public:
    // sqlite3_open creates a missing file, so a test can lay out its own tables before any
    // ProfileFile has seen the path.
    explicit Outsider(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &connection_); }
    // Closing the connection rolls back a transaction that is still open and so releases its
    // locks.
    ~Outsider() { sqlite3_close(connection_); }
    void Run(const char* sql) { ASSERT_EQ(sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr), SQLITE_OK); }

private:
    sqlite3* connection_ = nullptr;
};

class ProfileFileTest : public testing::Test {
protected:
    // The sink holds a pointer to this fixture, so the earlier sink goes back before the members
    // are destroyed.
    ~ProfileFileTest() override { SetLogSink(console); }

    ScratchFolder folder;
    // Built from `folder`, which must stay declared above it.
    const std::filesystem::path path = folder / "profile.db";
    // Counts messages of every severity. It stands above `console` so that it is set before the
    // sink that raises it is installed.
    int warnings = 0;
    LogSink console = SetLogSink([this](Severity, std::string_view) { ++warnings; });
};

TEST_F(ProfileFileTest, KeepsWhatWasCommittedAndNothingElse) {
    {
        ProfileFile profile(path);
        profile.SetInt("coin", -5);
        profile.SetFloat("Time", 1.25f);
        profile.SetString("Language", "日本語");
        profile.SetInt("Old", 1);
        profile.Commit();
        profile.DeleteKey("Old");
        profile.Commit();
        // Never committed: closing the profile must drop the 99 and leave the -5 of the first
        // commit.
        profile.SetInt("coin", 99);
    }
    const Preferences::Values expected = {{"coin", -5}, {"Time", 1.25f}, {"Language", "日本語"}};
    EXPECT_EQ(ProfileFile(path).values(), expected);
}

TEST_F(ProfileFileTest, OddStoredValuesCostNothingElse) {
    // The value column has no type, so SQLite stores each value as it is given. It also lets the
    // key of such a table be NULL, and reads 1e999 as infinity.
    Outsider(path).Run(R"(CREATE TABLE prefs(key TEXT PRIMARY KEY, value);
        INSERT INTO prefs VALUES ('huge', 1 << 40), ('word', 'many'), ('blob', x'00ff'), ('none', NULL), (NULL, 1),
                                 ('endless', 1e999), ('coin', 7))");
    const ProfileFile profile(path);
    // 1 << 40 is 1099511627776, past the range of int, and is cut to the nearest int rather than
    // dropped.
    EXPECT_EQ(profile.GetInt("huge"), INT_MAX);
    // Text, a blob, NULL and infinity have no int to give, so the caller's default of 3 comes
    // back.
    for (const char* key : {"word", "blob", "none", "endless"}) EXPECT_EQ(profile.GetInt(key, 3), 3) << key;
    EXPECT_EQ(profile.GetString("coin"), "");
    EXPECT_EQ(profile.GetFloat("coin"), 7);
    EXPECT_EQ(profile.GetInt("coin"), 7);
}

TEST_F(ProfileFileTest, DamagedFilesAreEachMovedAsideUntouched) {
    {
        ProfileFile sound(folder / "sound.db");
        // A thousand rows make the file long enough to be cut in half and to have bytes 8192 to
        // 12287 overwritten below.
        for (int key = 0; key < 1000; ++key) sound.SetInt("Star" + std::to_string(key), 1);
        // Only the main file is read below, so the rows must have left the write-ahead log for it.
        sound.Flush();
    }
    // A sound SQLite database without the prefs table counts as damaged too.
    Outsider(folder / "foreign.db").Run("CREATE TABLE recipes(name)");
    const std::string sound = folder.Read("sound.db");
    const std::string damages[] = {"x", "a shopping list", sound.substr(0, sound.size() / 2),
                                   std::string(sound).replace(8192, 4096, 4096, '?'), folder.Read("foreign.db")};

    std::vector<std::string> keptAs;
    for (const std::string& bytes : damages) {
        folder.Write("profile.db", bytes);
        ProfileFile profile(path);
        // Fatal on failure, since the name is read through this optional two lines on.
        ASSERT_TRUE(profile.movedAside());
        EXPECT_TRUE(profile.values().empty());
        keptAs.push_back(profile.movedAside()->filename());
    }
    // Compared only after the last round, which shows that no later move overwrote an earlier
    // file. EXPECT_TRUE keeps whole databases out of the failure message.
    for (std::size_t i = 0; i < keptAs.size(); ++i) EXPECT_TRUE(folder.Read(keptAs[i]) == damages[i]) << keptAs[i];
    EXPECT_EQ(warnings, std::ssize(damages));
    // The file started in place of the last damaged one is itself sound.
    EXPECT_FALSE(ProfileFile(path).movedAside());
}

// What is left of earlier damage, with its main file gone, keeps its name and its bytes.
TEST_F(ProfileFileTest, AFileIsMovedAsideOnlyWhereNoneOfItsPartsIs) {
    // Each of the first three names has a different part taken, -wal, -journal and -shm, so the
    // first free one is damaged4.
    folder.Write("profile.db.damaged-wal", "an earlier log");
    folder.Write("profile.db.damaged2-journal", "an earlier journal");
    // A link to nothing: a check that follows links would take this name for free.
    std::filesystem::create_symlink(folder / "gone", folder / "profile.db.damaged3-shm");
    folder.Write("profile.db", "a shopping list");
    folder.Write("profile.db-wal", "its log");
    ASSERT_EQ(ProfileFile(path).movedAside(), folder / "profile.db.damaged4");
    EXPECT_EQ(folder.Read("profile.db.damaged-wal"), "an earlier log");
    EXPECT_EQ(folder.Read("profile.db.damaged2-journal"), "an earlier journal");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "profile.db.damaged3-shm"), folder / "gone");
    EXPECT_EQ(folder.Read("profile.db.damaged4"), "a shopping list");
    // SQLite finds a log by the name of its main file, so both must move under the same new name.
    EXPECT_EQ(folder.Read("profile.db.damaged4-wal"), "its log");
    for (const char* name : {"profile.db.damaged", "profile.db.damaged2", "profile.db.damaged3"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / name))) << name;
}

TEST_F(ProfileFileTest, AProfileInUseIsRefusedAndLeftAlone) {
    {
        ProfileFile first(path);
        first.SetInt("coin", 1);
        first.Commit();
        EXPECT_THROW(ProfileFile{path}, std::runtime_error);
    }
    {
        Outsider editor(path);
        // Takes the write lock at once and holds it until the connection closes at the end of the
        // block. The refusal must not be mistaken for damage, so coin is still 1 afterwards.
        editor.Run("BEGIN EXCLUSIVE");
        EXPECT_THROW(ProfileFile{path}, std::runtime_error);
    }
    EXPECT_EQ(ProfileFile(path).GetInt("coin"), 1);
}

TEST_F(ProfileFileTest, AnotherProgramThatReadsItStopsNothing) {
    // The temporary closes at the end of this statement; the reader needs only the prefs table to
    // exist.
    ProfileFile(path).SetInt("coin", 1);
    Outsider reader(path);
    // A plain BEGIN locks nothing yet. The SELECT starts the read, which then lasts until COMMIT.
    reader.Run("BEGIN; SELECT count(*) FROM prefs");
    {
        ProfileFile profile(path);
        profile.SetInt("coin", 2);
        profile.Commit();
        EXPECT_EQ(profile.saveFault(), SaveFault::none);
    }
    reader.Run("COMMIT");
    EXPECT_EQ(ProfileFile(path).GetInt("coin"), 2);
}

TEST_F(ProfileFileTest, AFailedWriteIsLoggedOnceAndTriedAgain) {
    {
        ProfileFile profile(path);
        Outsider editor(path);
        editor.Run("BEGIN IMMEDIATE");
        profile.SetInt("coin", 40);
        profile.Commit();
        EXPECT_EQ(warnings, 0);  // a lock that another program holds is told once it has lasted a second
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        // The lock is now older than a second, so the first of these commits warns and the second
        // stays silent.
        profile.Commit();
        profile.Commit();
        EXPECT_EQ(warnings, 1);
        editor.Run("ROLLBACK");
        // No value has been set since the failures, so the 40 must have been kept waiting for this
        // commit.
        profile.Commit();
    }
    EXPECT_EQ(ProfileFile(path).GetInt("coin"), 40);
}

// Frames commit as fast as they can while the checkpoints of their WAL take turns with them on a slow disk, and a flush
// now and then waits for a whole one: no commit fails or syncs, and every frame is kept whole.
TEST_F(ProfileFileTest, CheckpointsBetweenTheCommitsKeepEveryFrame) {
    // Flushes fall on frames 700, 1400, 2100 and 2800; the last frame, 3000, is only committed.
    constexpr int kFrames = 3000, kKeys = 20, kFramesPerFlush = 700;
    {
        const playtest::SlowSyncs disk(std::chrono::milliseconds(1));
        ProfileFile profile(path);  // whose start may wait
        // Read after the profile has opened, because opening may sync on this thread.
        const int syncsBefore = playtest::SlowSyncs::syncsOnThisThread();
        for (int frame = 1; frame <= kFrames; ++frame) {
            for (int key = 0; key < kKeys; ++key) profile.SetInt(std::to_string(key), frame);
            frame % kFramesPerFlush == 0 ? profile.Flush() : profile.Commit();
            ASSERT_EQ(profile.saveFault(), SaveFault::none) << "frame " << frame;
        }
        EXPECT_EQ(playtest::SlowSyncs::syncsOnThisThread(), syncsBefore);
        // Without this, the check above would also pass if no sync were ever counted.
        EXPECT_GT(disk.syncs(), 0);
    }
    const ProfileFile profile(path);
    for (int key = 0; key < kKeys; ++key) EXPECT_EQ(profile.GetInt(std::to_string(key)), kFrames);
    EXPECT_EQ(warnings, 0);
}

constexpr int kKeysInFrame = 400;  // enough to span several pages

// Writes the frame's number under every key, frame after frame, and reports on `progress` after the first.
[[noreturn]] void WriteFramesForever(const std::filesystem::path& path, int progress) {
    ProfileFile profile(path);
    // Goes on from the frame that the last round left, so the numbers grow from round to round.
    for (int frame = profile.GetInt("0") + 1;; ++frame) {
        for (int key = 0; key < kKeysInFrame; ++key) profile.SetInt(std::to_string(key), frame);
        frame % 4 == 0 ? profile.Flush() : profile.Commit();
        // Closes the pipe once: the exchange leaves -1 behind, which later frames skip.
        if (progress >= 0) close(std::exchange(progress, -1));
    }
}

// The parent has no profile open when it forks, since each round's reader is gone by the end of
// the loop body.
TEST_F(ProfileFileTest, AKillDuringWritesLeavesWholeFrames) {
    for (int round = 0, lastFrame = 0; round < 25; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) WriteFramesForever(path, progress[1]);
        // The parent's own copy of the write end would keep the read below from ever seeing the
        // end of the pipe.
        close(progress[1]);
        char nothing;
        EXPECT_EQ(read(progress[0], &nothing, 1), 0);
        close(progress[0]);
        // Moves the kill from 0 to 16800 microseconds after the first frame, to hit different
        // moments of the writing.
        usleep(round * 700);
        kill(writer, SIGKILL);
        // Once the writer is reaped, its locks are gone and the profile can be opened.
        waitpid(writer, nullptr, 0);

        const ProfileFile profile(path);
        ASSERT_FALSE(profile.movedAside());
        const int frame = profile.GetInt("0");
        // The writer commits a frame before it closes the pipe: if 12 was stored last, at least 13
        // must be now.
        ASSERT_GT(frame, std::exchange(lastFrame, frame));
        // Two different numbers would mean that part of a commit survived.
        for (int key = 0; key < kKeysInFrame; ++key) ASSERT_EQ(profile.GetInt(std::to_string(key)), frame);
    }
}

}  // namespace
}  // namespace platform
