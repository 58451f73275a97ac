#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/profile_file.h"
#include "support/apart.h"
#include "support/profile_files.h"
#include "support/scratch_folder.h"

namespace {

using platform::Preferences;
using platform::ProfileFile;
using platform::SaveFault;
namespace fs = std::filesystem;

class SetAsideWarnings : public testing::Test {
protected:
    // A profile of several pages, which this process makes and closes.
    void MakeProfile() {
        ProfileFile profile(path);
        for (int map = 0; map < 300; ++map) profile.SetInt("Star" + std::to_string(map), map % 4);
        profile.Flush();
    }

    std::string Folder() const {
        std::string names;
        for (const fs::path& name : std::set<fs::path>(fs::directory_iterator(folder / ""), {}))
            names += (names.empty() ? "" : " ") + name.filename().string();
        return names;
    }

    ScratchFolder folder;
    const fs::path path = folder / "profile.db";
    WarningsHeard heard;
    std::vector<std::string>& warnings = heard.lines;
};

// In a shared folder, where a player may not move the file that another made: the commit that finds it damaged
// moves its journals, and then the file is refused, at each frame and at the quit. The next start, where the move may
// be made, names what was found.
TEST_F(SetAsideWarnings, NameTheDamageFoundAfterAMoveThatWasRefusedAndAQuit) {
    if (geteuid() != 0) GTEST_SKIP() << "another user's file is made by root";
    MakeProfile();
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    fs::permissions(folder / "", fs::perms::all | fs::perms::sticky_bit);
    const std::string wrong = SaidApart(true, [&]() -> std::string {
        ProfileFile profile(path);
        profile.SetInt("coin", 900);
        profile.Commit();
        if (SwapTheRoots(path) != SQLITE_OK) return "the file could not be damaged";
        profile.SetInt("coin", 901);
        for (int frame = 0; frame < 100; ++frame) profile.Commit();
        return profile.saveFault() == SaveFault::notAllowed ? "" : "the refusal was not told as such";
    });
    ASSERT_EQ(wrong, "");
    ASSERT_TRUE(fs::exists(folder / "profile.db.damaged-moving"));

    warnings.clear();
    const ProfileFile next(path);
    EXPECT_TRUE(next.begunAnew());
    ASSERT_EQ(warnings.size(), 1u);
    // What SQLite says of a table whose root is an index.
    EXPECT_EQ(warnings[0], "The profile " + path.string() + " is damaged (" + sqlite3_errstr(SQLITE_CORRUPT) +
                               "). It was moved to " + path.string() + ".damaged, and a new one begun.");
}

struct FoundBeside {
    const char* name;
    std::vector<std::string> journals;
};

void PrintTo(const FoundBeside& found, std::ostream* out) { *out << found.name; }

class PartsFound : public SetAsideWarnings, public testing::WithParamInterface<FoundBeside> {};

// A profile whose pages are damaged, with some of its journals beside it: opening it makes the others, which hold
// nothing and are not set aside; the warning names what was there.
TEST_P(PartsFound, AreAllThatTheWarningNames) {
    MakeProfile();
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4 * 4096 + 8);  // the cells of a leaf of the table's
        file << std::string(2000, 'x');
    }
    for (const std::string& journal : GetParam().journals) folder.Write("profile.db" + journal, "its " + journal);
    const std::string damaged = folder.Read("profile.db");
    std::string listed, names = "profile.db profile.db.damaged";
    for (const std::string& journal : GetParam().journals) {
        listed += (listed.empty() ? " (and " : ", ") + ("profile.db.damaged" + journal);
        names += " profile.db.damaged" + journal;
    }
    if (!listed.empty()) listed += ")";
    {
        const ProfileFile profile(path);
        ASSERT_TRUE(profile.begunAnew());
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "The profile " + path.string() +
                               " is damaged (its pages are inconsistent). It was moved to " + path.string() +
                               ".damaged" + listed + ", and a new one begun.");
    EXPECT_EQ(Folder(), names);
    EXPECT_TRUE(folder.Read("profile.db.damaged") == damaged);
    for (const std::string& journal : GetParam().journals)
        EXPECT_EQ(folder.Read("profile.db.damaged" + journal), "its " + journal);
}

INSTANTIATE_TEST_SUITE_P(Faults, PartsFound,
                         testing::Values(FoundBeside{"Alone", {}}, FoundBeside{"WithItsWal", {"-wal"}}));

}  // namespace
