/*
 * Feeds the game's profile store foreign, damaged and unreachable files and checks three things:
 * what the player is told, that the old bytes are set aside unchanged, and that play goes on with
 * a file that saves. Each test works in a scratch folder of its own, with log lines caught in a
 * list. Most tests put the fault in the file, open it through the profile class or a whole game
 * session, change values, close it, and open it again to compare. Faults laid on a whole process,
 * such as a limit or a kill, run in a separate process that reports back as text. The order
 * matters throughout: bytes to be compared later are read before the store opens the file or meets
 * the damage.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "faults/soak.h"
#include "platform/log.h"
#include "platform/profile_file.h"
#include "playtest/battle.h"
#include "playtest/monkey/advanced_profile.h"
#include "playtest/monkey/monkey.h"
#include "playtest/session.h"
#include "shell/localisation.h"
#include "support/apart.h"
#include "support/profile_files.h"
#include "support/scratch_folder.h"

namespace {

using platform::Preferences;
using platform::ProfileFile;
using platform::SaveFault;

// The text in `error` is set only when a statement fails, and the streamed message is evaluated
// only then, so a null is not printed. Freeing a null is harmless in SQLite. When another
// connection still has the file open, closing this one leaves the write-ahead log in place.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(file.c_str(), &connection);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, &error), SQLITE_OK) << error << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(connection);
}

// SQLite answers the check with the single row "ok", or with rows that describe problems, so the
// first row decides. If the statement cannot be prepared, `check` stays null, the step returns an
// error code and not a row, and the result is false. Opening for reading only keeps the check from
// creating a file that is absent.
bool PassesIntegrityCheck(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(connection, "PRAGMA integrity_check", -1, &check, nullptr);
    const bool ok = sqlite3_step(check) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(connection);
    return ok;
}

class DamagedProfile : public testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the sink that writes to
    // `warnings` is taken away while that list still exists.
    ~DamagedProfile() override { platform::SetLogSink(console); }

    // Plays on with the profile at `path`, as a session would, and checks that its last state is what the file then
    // holds, at the path, whole.
    void ExpectToHoldTheSession() {
        // Works on whatever the profile already holds, because it compares two states and not
        // fixed values. The same call therefore serves after a file was kept and after a new one
        // was begun.
        Preferences::Values last;
        {
            ProfileFile profile(path);
            profile.AddInt("coin", 250);
            profile.SetString("TimeOutGame", "2026-03-10T12:00:00");
            profile.Commit();
            // A change made after the commit, so that the flush has something of its own to write
            // and both ways of saving are tried.
            profile.SetInt("IdMap", profile.GetInt("IdMap") + 1);
            profile.Flush();
            EXPECT_EQ(profile.saveFault(), SaveFault::none);
            last = profile.values();
        }
        // Opened after the first profile has gone out of scope, so these values come from the file
        // and not from the memory of the first.
        const ProfileFile again(path);
        EXPECT_FALSE(again.movedAside());
        EXPECT_EQ(again.values(), last);
        EXPECT_TRUE(PassesIntegrityCheck(path));
    }

    // The order of these members matters: `path` is built from `folder`, and the sink adds to
    // `warnings`, so each must be made before what uses it.
    ScratchFolder folder;
    const std::filesystem::path path = folder / "profile.db";
    std::vector<std::string> warnings;
    // Setting a sink hands back the one before it, which is kept here for the destructor to
    // restore.
    platform::LogSink console =
        platform::SetLogSink([this](platform::Severity, std::string_view line) { warnings.emplace_back(line); });
};

// The profile that the game itself keeps after its first battle.
std::string FirstBattleProfile() {
    // The battle is flown once per process, at the first call, and later calls copy the same
    // bytes. Tests that start from this profile thus pay for the play only once in a run.
    static const std::string bytes = [] {
        const ScratchFolder folder;
        {
            // The inner scope ends the session before the file is read, so the bytes are those of
            // a profile that the game has closed.
            playtest::Session game({.profile = folder / "profile.db"});
            playtest::EnterBattle(game, 0);
            playtest::FlyBattle(game);
            game.Quit();
        }
        return folder.Read("profile.db");
    }();
    return bytes;
}

// SQL to run on the profile's path, with a name for the reports. The foreign cases run it where no
// file stands yet and so create the database; the analysed cases run it on a profile that the game
// has already filled.
struct Layout {
    const char* name;
    const char* sql;
};

// GoogleTest finds this overload through the argument's namespace and prints the name, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class ForeignLayout : public DamagedProfile, public testing::WithParamInterface<Layout> {};

TEST_P(ForeignLayout, IsMovedAsideUntouchedAndANewProfileBegun) {
    RunSql(path, GetParam().sql);
    // Taken before the profile class first opens the file, so that the comparison below would show
    // any write made while the layout was being judged.
    const std::string foreign = folder.Read("profile.db");
    {
        const ProfileFile profile(path);
        EXPECT_TRUE(profile.begunAnew());
        EXPECT_TRUE(profile.values().empty());
        // An assertion that ends the test, because the next line dereferences the value.
        ASSERT_TRUE(profile.movedAside());
        // Compared inside EXPECT_TRUE, so that a mismatch does not print two binary files.
        EXPECT_TRUE(folder.Read(profile.movedAside()->filename()) == foreign);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no profile of this game"), std::string::npos) << warnings[0];
    ExpectToHoldTheSession();
}

// Each is a sound database that takes the game's statements, or some of them, and fails its writes.
INSTANTIATE_TEST_SUITE_P(
    Faults, ForeignLayout,
    testing::Values(
        Layout{"View", "CREATE TABLE store(key TEXT PRIMARY KEY, value); CREATE VIEW prefs AS SELECT * FROM store"},
        Layout{"Trigger",
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('coin', 5);"
               "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END"},
        Layout{"Strict", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value int) STRICT"},
        Layout{"ExtraColumn", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, owner NOT NULL)"},
        Layout{"OtherKey", "CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE, value)"},
        Layout{"ExtraIndex", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE INDEX byValue ON prefs(value)"},
        Layout{"ExtraTable", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE notes(text)"},
        // SQLite's own, but made for a table that no profile has.
        Layout{"Sequence",
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE notes(id INTEGER PRIMARY KEY "
               "AUTOINCREMENT); INSERT INTO notes DEFAULT VALUES; DROP TABLE notes"},
        Layout{"OddStatistics",
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE stats(tbl, idx, stat, note);"
               "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET name = 'sqlite_stat1', tbl_name = 'sqlite_stat1',"
               "sql = replace(sql, 'stats', 'sqlite_stat1') WHERE name = 'stats'"}));

// A tool that analysed the game's own profile leaves SQLite's statistics of its table, which change nothing of ours.
class AnalysedProfile : public DamagedProfile, public testing::WithParamInterface<Layout> {};

// The values are read from the profile before the statistics are added, then compared with what is
// read after, so a profile that was emptied or replaced cannot pass.
TEST_P(AnalysedProfile, IsKeptAndServes) {
    folder.Write("profile.db", FirstBattleProfile());
    const Preferences::Values stored = ProfileFile(path).values();
    RunSql(path, GetParam().sql);
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    sqlite3_stmt* statistics = nullptr;
    // An underscore in LIKE matches any character; the escape makes it a literal one here. The
    // count of 1 proves that the SQL really left a statistics table, without which the rest would
    // test a plain profile.
    sqlite3_prepare_v2(connection, "SELECT count(*) FROM sqlite_schema WHERE name LIKE 'sqlite^_stat%' ESCAPE '^'", -1,
                       &statistics, nullptr);
    ASSERT_EQ(sqlite3_step(statistics), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statistics, 0), 1);
    sqlite3_finalize(statistics);
    sqlite3_close(connection);

    {
        const ProfileFile analysed(path);
        EXPECT_FALSE(analysed.begunAnew());
        EXPECT_EQ(analysed.values(), stored);
    }
    ExpectToHoldTheSession();
}

// What SQLite's ANALYZE makes here, and the samples that a version of SQLite built with them keeps as well.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnalysedProfile,
    testing::Values(Layout{"Analyse", "ANALYZE; PRAGMA optimize"},
                    Layout{"Samples",
                           "CREATE TABLE samples(tbl,idx,neq,nlt,ndlt,sample);"
                           "INSERT INTO samples VALUES('prefs', 'sqlite_autoindex_prefs_1', '1 1', '0 0', '0 0', 'x');"
                           "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET name = 'sqlite_stat4', "
                           "tbl_name = 'sqlite_stat4', sql = replace(sql, 'samples', 'sqlite_stat4') "
                           "WHERE name = 'samples'"}));

// Every byte of the game's own small profile, flipped in turn: either the file still serves, or it is set aside and
// a new one serves. In neither case does a save fail.
TEST_F(DamagedProfile, EachFlippedByteLeavesAProfileThatSaves) {
    const std::string sound = FirstBattleProfile();
    // Three pages of 4096 bytes, 12288 in all, so that the flips reach beyond the first page.
    ASSERT_GE(sound.size(), 3 * 4096u);
    const std::size_t stride = Soaking() ? 1 : 29;
    int setAside = 0;
    // The first 100 bytes are SQLite's file header and are tried one by one; after them the step
    // is 29, or 1 in a soak. A file of 12288 bytes gets 100 flips in the header and 421 after it
    // (100, 129, 158 and so on), 521 in all.
    for (std::size_t at = 0; at < sound.size(); at += at < 100 ? 1 : stride) {
        SCOPED_TRACE("byte " + std::to_string(at));
        std::string flipped = sound;
        // All eight bits are inverted, so the byte is sure to differ: 0x0D becomes 0xF2. The
        // operator works on an int, hence the cast back.
        flipped[at] = static_cast<char>(~flipped[at]);
        folder.Write("profile.db", flipped);
        bool begunAnew = false;
        {
            const ProfileFile profile(path);
            // Copied out because the profile must be closed before the session below opens the
            // same path, and the answer is needed after that.
            begunAnew = profile.begunAnew();
            if (begunAnew) {
                EXPECT_TRUE(folder.Read(profile.movedAside()->filename()) == flipped);
            }
        }
        ExpectToHoldTheSession();
        if (begunAnew) {
            ++setAside;
            // Frees the name for the next round. A copy left here would send the next one to
            // another name, as the test with two files set aside shows, and the copies would pile
            // up.
            std::filesystem::remove(folder / "profile.db.damaged");
        }
        // One bad byte is enough to report; going on could repeat the same failure for hundreds of
        // others.
        if (HasFailure()) break;
    }
    std::cout << setAside << " of the flipped files were set aside\n";
}

// Another program swaps the roots of the table and its index, and tells of a new layout: the next save finds damage.
TEST_F(DamagedProfile, DamageFoundWhilePlayingMovesTheFileAsideAndKeepsAllProgress) {
    Preferences::Values last;
    {
        ProfileFile profile(path);
        for (int map = 0; map < 300; ++map) profile.SetInt("Star" + std::to_string(map), map % 4);
        profile.Flush();
        // The table's root becomes page 3 and the index's page 2, each now pointing at the other's
        // tree. The new schema version makes the open connection read the schema again at its next
        // statement; without it the connection would go on with the roots it remembers.
        RunSql(path,
               "PRAGMA writable_schema = ON;"
               "UPDATE sqlite_schema SET rootpage = CASE type WHEN 'table' THEN 3 ELSE 2 END WHERE tbl_name = 'prefs';"
               "PRAGMA schema_version = 1000");
        // Only warnings about this damage are to be counted below.
        warnings.clear();
        // Both files are read, since with the profile still open the changes just made lie in the
        // write-ahead log. The database file alone would not hold the damage.
        const std::string damaged = folder.Read("profile.db"), itsLog = folder.Read("profile.db-wal");
        ASSERT_FALSE(itsLog.empty());

        profile.SetInt("coin", 900);
        profile.Commit();
        // The new file is made beside the frames.
        for (int frame = 0; frame < 5000 && profile.renewals() == 0; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            profile.Commit();
        }
        EXPECT_EQ(profile.renewals(), 1);
        EXPECT_EQ(profile.saveFault(), SaveFault::none);
        ASSERT_TRUE(profile.movedAside());
        // As they were found: what a repair needs.
        EXPECT_TRUE(folder.Read(profile.movedAside()->filename()) == damaged);
        // SQLite looks for a log under the database's name with "-wal" added, so the log has to
        // follow its file to the new name to be of use.
        EXPECT_TRUE(folder.Read(profile.movedAside()->filename().string() + "-wal") == itsLog);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("found damaged"), std::string::npos) << warnings[0];

        // A change made after the renewal, to show that the new file takes saves as well as the
        // values carried over.
        profile.SetInt("IdMap", 3);
        profile.Commit();
        last = profile.values();
    }
    // 300 stars, the coins and the map: 300 + 1 + 1 = 302. A renewal that lost or doubled a key
    // would show here, even if the file agreed with the memory.
    EXPECT_EQ(last.size(), 302u);
    EXPECT_EQ(ProfileFile(path).values(), last);
    EXPECT_TRUE(PassesIntegrityCheck(path));
}

// Writes straight to the file and not through SQLite, so an open connection gets no sign that a
// page has changed.
void Flip(const std::filesystem::path& file, off_t at) {
    const int descriptor = open(file.c_str(), O_RDWR);
    char byte = 0;
    ASSERT_EQ(pread(descriptor, &byte, 1, at), 1);
    byte = static_cast<char>(~byte);
    ASSERT_EQ(pwrite(descriptor, &byte, 1, at), 1);
    close(descriptor);
}

// With pages of 4096 bytes, the second begins at 4096 and the third at 8192. Thus 4100 is byte 4
// of the second page's header, and 8200 is byte 8 of the third's.
struct UnmetDamage {
    off_t at;     // of the file: the header of its second or third page
    bool killed;  // after the background, rather than quitting
};

void PrintTo(const UnmetDamage& damage, std::ostream* out) {
    *out << "byte " << damage.at << (damage.killed ? ", then the background and a kill" : ", then the quit");
}

class DamageThatPlayDoesNotMeet : public DamagedProfile, public testing::WithParamInterface<UnmetDamage> {};

// A byte of a page's header flipped on the disk during play, in a page that play does not change: the commits find
// their pages in memory, so none meets it, and the next start would find the file damaged and begin anew. The
// background and the quit check the file, and renew it from what the game holds, so the next start finds all of it.
TEST_P(DamageThatPlayDoesNotMeet, IsRenewedBeforeTheGameIsLeft) {
    // The game runs in a process of its own because half of the story ends in a kill, which would
    // otherwise take the test runner with it. What it says before it ends is the one account of
    // the values it held.
    const Ended ended = RunApart([&](const auto& say) {
        playtest::Session game({.profile = path});
        // A campaign played through: the table and its index are trees, whose roots change only as they grow.
        playtest::SetUpAdvancedProfile(game);
        // These two loops set 327 + 109 = 436 keys, the greater part of the more than 500 that the
        // check below asks for.
        for (int star = 0; star < 327; ++star) game.prefs().SetInt("Star" + std::to_string(star), 1);
        for (int map = 0; map < 109; ++map) game.prefs().SetInt("BestScore" + std::to_string(map), 1000 + map);
        playtest::Monkey(game).GoHome();
        game.prefs().Flush();  // so that the file holds it all, as after an earlier launch
        Flip(path, GetParam().at);
        game.Wait(3);
        if (GetParam().killed) {
            game.Background(60);
        } else {
            game.Quit();
        }
        // Said before the kill, since nothing after it runs.
        say(Listed(game.prefs().values()));
        // No destructor runs after this signal, so the next start finds just what the background
        // left on the disk.
        if (GetParam().killed) raise(SIGKILL);
    });
    const std::string& held = ended.said;
    // The list has one line for each value. This stops the test if the process ended early and
    // said little or nothing, when the comparisons below would mean nothing.
    ASSERT_GT(std::ranges::count(held, '\n'), 500);

    const ProfileFile again(path);
    EXPECT_FALSE(again.begunAnew());
    // The counts are compared apart from the text, so that a failure gives two numbers; the
    // comparison of the text prints neither list.
    EXPECT_EQ(std::ssize(again.values()), std::ranges::count(held, '\n'));
    EXPECT_TRUE(Listed(again.values()) == held);
    // Proves that the flipped byte was noticed: a file that was merely kept would leave no copy
    // under this name.
    EXPECT_TRUE(std::filesystem::exists(folder / "profile.db.damaged"));
}

INSTANTIATE_TEST_SUITE_P(Faults, DamageThatPlayDoesNotMeet,
                         testing::Values(UnmetDamage{4096, false}, UnmetDamage{4100, false}, UnmetDamage{8192, false},
                                         UnmetDamage{8200, false}, UnmetDamage{4096, true}, UnmetDamage{8200, true}));

// What the window says of each, in the player's language, while the game plays on.
TEST_F(DamagedProfile, ThePlayerIsToldOfEachFileSetAside) {
    // Not a database at all, so the first notice is due at the very start of the session.
    folder.Write("profile.db", "a shopping list");
    Preferences::Values last;
    {
        playtest::Session game({.profile = path});
        game.platform().locale.tag = "vi_VN";
        game.Step(20);
        EXPECT_TRUE(game.Shown("ProfileNotice/Plate"));
        // The label shows the text without the space that ends the localised string, so the space
        // is added back for the comparison.
        EXPECT_EQ(game.TextOf("ProfileNotice/Plate/Label") + ' ', CustomLocalization::Get("759"));
        playtest::Monkey(game).GoHome();
        EXPECT_FALSE(game.Shown("ProfileNotice/Plate"));  // it was told for a while

        game.Background(1);
        RunSql(path,
               "PRAGMA writable_schema = ON;"
               "UPDATE sqlite_schema SET rootpage = CASE type WHEN 'table' THEN 3 ELSE 2 END;"
               "PRAGMA schema_version = 1000");
        // A changed value gives the following frames something to save, and that save is what
        // meets the swapped roots.
        game.prefs().AddInt("coin", 77);
        for (int frame = 0; frame < 5000 && game.prefs().renewals() == 0; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            game.Step();
        }
        // The renewal is seen by the loop above as soon as it is counted; the window is given two
        // more frames to show its notice.
        game.Step(2);
        EXPECT_TRUE(game.Shown("ProfileNotice/Plate"));
        EXPECT_EQ(game.TextOf("ProfileNotice/Plate/Label") + ' ', CustomLocalization::Get("786"));
        EXPECT_EQ(game.prefs().renewals(), 1);
        game.Quit();
        last = game.prefs().values();
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "profile.db.damaged"));
    // The second file gets a name of its own, so the first one set aside is not overwritten.
    EXPECT_TRUE(std::filesystem::exists(folder / "profile.db.damaged2"));
    EXPECT_EQ(ProfileFile(path).values(), last);
}

// Both stop the start, with the file named and what to do, and leave nothing behind.
TEST_F(DamagedProfile, APathTooLongForTheDatabaseIsRefusedInPlainWords) {
    // Each round adds a separator and 200 letters, so the path ends with 3600 to 3800 characters.
    // Every name stays under the usual limit of 255 bytes and the whole under Linux's 4096, so the
    // folders can be made and it is the database that refuses.
    std::filesystem::path deep = folder / "";
    while (deep.native().size() < 3600) deep /= std::string(200, 'd');
    std::filesystem::create_directories(deep);
    try {
        ProfileFile profile(deep / "profile.db");
        // Reached only if the constructor does not throw.
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((deep / "profile.db").string()), std::string::npos);
        EXPECT_NE(message.find("Choose a shorter one with --profile"), std::string::npos) << message;
    }
    // Neither a database nor a journal may remain from the refused start.
    EXPECT_TRUE(std::filesystem::is_empty(deep));
}

// The start's message, for a player who is not root where the test runs as root, since root may make any folder; in a
// process of its own, where `limit` has first been laid on it.
std::string RefusalOf(const std::filesystem::path& path, bool asAPlayer, const std::function<void()>& limit) {
    // The limit is laid on inside the separate process, so the test runner keeps its own. An empty
    // function is skipped because calling it would throw. "opened" comes back when nothing stood
    // in the way, and then fails the comparison with the expected message.
    return SaidApart(asAPlayer, [&]() -> std::string {
        if (limit) limit();
        const ProfileFile profile(path);
        return "opened";
    });
}

// A profile that the game has left, with its journals gone.
std::filesystem::path ProfileIn(const std::filesystem::path& folder) {
    // The temporary is destroyed at the end of this statement, which closes the profile before its
    // path is handed on.
    ProfileFile(folder / "profile.db").SetInt("coin", 5);
    return folder / "profile.db";
}

// All the system's descriptors taken but `spare`, for the rest of the process.
void LeaveDescriptors(int spare) {
    // The limit is lowered first, so that few opens are needed to use it up: descriptors can then
    // only be 0 to 63. With 0, 1 and 2 in use and a `spare` of 2, the loop takes 3 to 63, and then
    // 63 and 62 are closed again. The rest are left open on purpose, as they are what the start
    // runs into.
    const rlimit few = {64, 64};
    setrlimit(RLIMIT_NOFILE, &few);
    std::vector<int> taken;
    for (int descriptor; (descriptor = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(descriptor);
    for (; spare > 0; --spare, taken.pop_back()) close(taken.back());
}

// One thing that keeps a profile from being opened, with the words the player should read. `make`
// runs in the test's own process and `limit` in the one that starts, so an obstacle on the disk is
// in place before that process exists.
struct Obstacle {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;  // gives the profile's path,
                                                                                     // empty where it cannot
    std::string told;                                                                // {} is the folder
    bool asAPlayer = false;
    std::function<void()> limit = {};  // on the process that starts
    // Marks the cases that are skipped under the address sanitizer.
    bool takesDescriptors = false;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

class WhatStandsInTheWay : public DamagedProfile, public testing::WithParamInterface<Obstacle> {};

// The message names the cause and what to do, and the start leaves nothing behind.
TEST_P(WhatStandsInTheWay, IsNamedAtTheStart) {
    // Others may pass through the folder but not list it or write to it, so a start that runs as a
    // player can still reach the path inside.
    std::filesystem::permissions(folder / "", std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_exec);
    const std::filesystem::path profile = GetParam().make(folder / "");
    if (profile.empty()) GTEST_SKIP() << "the file system here cannot make that obstacle";
#ifdef __SANITIZE_ADDRESS__
    if (GetParam().takesDescriptors)
        GTEST_SKIP() << "the sanitizers' own checks need descriptors, and take none as a fault of the program's";
#endif
    // Taken after the obstacle is made, so its own files count as already there. A set makes the
    // comparison below independent of the order in which the directory is read.
    std::set<std::filesystem::path> before(std::filesystem::recursive_directory_iterator(folder / ""), {});
    const std::string message = RefusalOf(profile, GetParam().asAPlayer, GetParam().limit);
    std::string told = GetParam().told;
    // The folder's path ends with a separator because of the empty name joined to it, so "{}saves"
    // becomes the folder, a slash and "saves". The loop replaces each mark in turn, as some
    // messages name two paths.
    for (std::size_t at; (at = told.find("{}")) != std::string::npos;) told.replace(at, 2, (folder / "").string());
    EXPECT_NE(message.find("cannot open the profile " + profile.string() + ": " + told), std::string::npos) << message;
    EXPECT_EQ(std::set<std::filesystem::path>(std::filesystem::recursive_directory_iterator(folder / ""), {}), before);
    // An unchangeable file or folder could not be deleted, so the marks are lifted before the
    // scratch folder goes. The checks above do not end the test when they fail, so a wrong message
    // does not keep this from running.
    for (const auto& part : before) MarkUnchangeable(part, false);
    MarkUnchangeable(folder / "", false);
}

// The long names have 300 letters, above the 255 bytes that common Linux file systems allow in one
// name. The two descriptor cases differ in how far the start gets: with none to spare the profile
// itself cannot be opened, while with two it gets further and fails with SQLite's own message.
INSTANTIATE_TEST_SUITE_P(
    Faults, WhatStandsInTheWay,
    testing::Values(
        Obstacle{"Folder",
                 [](const auto& folder) {
                     std::filesystem::create_directory(folder / "saves");
                     return folder / "saves";
                 },
                 "it is a folder, not a file. Name a file with --profile, such as {}saves/profile.db."},
        Obstacle{"DanglingLink",
                 [](const auto& folder) {
                     // The folder "usb" is never made, so the link leads nowhere.
                     std::filesystem::create_symlink(folder / "usb/profile.db", folder / "profile.db");
                     return folder / "profile.db";
                 },
                 "it is a link to {}usb/profile.db, where there is no file. Put the profile back there, remove the "
                 "link, or choose another file with --profile."},
        Obstacle{"ThroughAFile",
                 [](const auto& folder) {
                     // The unnamed stream closes at once and leaves a plain file where the path
                     // needs a folder.
                     std::ofstream(folder / "saves") << "a shopping list";
                     return folder / "saves/voidlark/profile.db";
                 },
                 "{}saves is a file, not a folder. Choose another file with --profile."},
        Obstacle{"ThroughADanglingLink",
                 [](const auto& folder) {
                     std::filesystem::create_directory_symlink(folder / "usb", folder / "saves");
                     return folder / "saves/profile.db";
                 },
                 "the folder {}saves is a link to {}usb, where there is none. Put the folder back there, remove the "
                 "link, or choose another file with --profile."},
        Obstacle{"LongName", [](const auto& folder) { return folder / std::string(300, 'n'); },
                 "its name is too long for its disk. Choose a shorter one with --profile."},
        Obstacle{"LongFolderName", [](const auto& folder) { return folder / std::string(300, 'n') / "profile.db"; },
                 "the name of the folder {}" + std::string(300, 'n') +
                     " is too long for its disk. Choose a shorter one with --profile."},
        Obstacle{"AFolderThatMayNotBeMade",
                 [](const auto& folder) {
                     std::filesystem::create_directory(folder / "shared");
                     // Nobody has leave to write here, but root would pass over these permissions,
                     // so this case needs the start to run as a player.
                     std::filesystem::permissions(folder / "shared", std::filesystem::perms::owner_read |
                                                                         std::filesystem::perms::owner_exec |
                                                                         std::filesystem::perms::others_read |
                                                                         std::filesystem::perms::others_exec);
                     return folder / "shared/voidlark/profile.db";
                 },
                 "the game may not make the folder {}shared/voidlark (Permission denied). Allow that, or choose "
                 "another file with --profile.",
                 true},
        Obstacle{"AFileSizeLimit", [](const auto& folder) { return folder / "profile.db"; },
                 "the system limits the size of the files that the game may write, and it has reached that limit "
                 "(disk I/O error). Raise the limit (ulimit -f, where the game is started), then start the game "
                 "again.",
                 false,
                 [] {
                     // A write beyond the size limit raises this signal, which by default ends the
                     // process. With it ignored, the write fails with an error that the start can
                     // report.
                     signal(SIGXFSZ, SIG_IGN);
                     // A soft limit of 0 refuses even the first byte written to a file.
                     const rlimit none = {0, RLIM_INFINITY};
                     setrlimit(RLIMIT_FSIZE, &none);
                 }},
        Obstacle{"NoDescriptorsLeft", ProfileIn,
                 "the system lets the game open no more files (Too many open files). Close some programs, or raise "
                 "the limit on open files (ulimit -n, where the game is started), then start the game again.",
                 false, [] { LeaveDescriptors(0); }, true},
        Obstacle{"TooFewDescriptorsForTheJournals", ProfileIn,
                 "the system lets the game open no more files (unable to open database file). Close some programs, "
                 "or raise the limit on open files (ulimit -n, where the game is started), then start the game "
                 "again.",
                 false, [] { LeaveDescriptors(2); }, true},
        Obstacle{"AnUnchangeableFolder",
                 [](const auto& folder) {
                     // The profile has to be made before the mark is set, since nothing can be
                     // created in an immutable folder.
                     const std::filesystem::path profile = ProfileIn(folder);
                     // Where the mark cannot be set, the empty path tells the test to skip the
                     // case.
                     return MarkUnchangeable(folder, true) ? profile : std::filesystem::path();
                 },
                 "the file system refuses every change to it or to its folder, whoever asks (it may be marked "
                 "immutable) (unable to open database file). Lift the mark (chattr -i, as the owner of the file or "
                 "root), or choose another file with --profile."},
        Obstacle{"AnUnchangeableFile",
                 [](const auto& folder) {
                     // Here the mark is on the file alone and the folder still takes changes, so
                     // the start fails with another system error than in the case above.
                     const std::filesystem::path profile = ProfileIn(folder);
                     return MarkUnchangeable(profile, true) ? profile : std::filesystem::path();
                 },
                 "the file system refuses every change to it or to its folder, whoever asks (it may be marked "
                 "immutable) (Operation not permitted). Lift the mark (chattr -i, as the owner of the file or root), "
                 "or choose another file with --profile."}));

}  // namespace
