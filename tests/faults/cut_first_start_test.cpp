#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/profile_file.h"
#include "support/scratch_folder.h"

namespace {

// A first start cut short as a power cut may leave it: SQLite has made the file's first pages under a journal, synced
// the journal, and died before the pages' header reached the disk.
void CutShortWhileTheFileIsMade(const std::filesystem::path& path) {
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* connection = nullptr;
        sqlite3_open(path.c_str(), &connection);
        // A cache this small spills the pages to the file before the commit, as a large first write does.
        sqlite3_exec(connection,
                     "PRAGMA cache_size = 2; BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                     "INSERT INTO prefs SELECT 'Star' || i, i FROM n",
                     nullptr, nullptr, nullptr);
        std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).write(std::string(100, '\0').data(), 100);
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
}

// SQLite rolls such a start back to an empty file, which is no damage: the next start begins a profile there.
TEST(CutFirstStart, LeavesAJournalThatIsRolledBackAndNoDamage) {
    const ScratchFolder folder;
    const std::filesystem::path path = folder / "profile.db";
    CutShortWhileTheFileIsMade(path);
    ASSERT_GT(std::filesystem::file_size(folder / "profile.db-journal"), 0u);
    ASSERT_GT(std::filesystem::file_size(path), 0u);
    {
        platform::ProfileFile profile(path);
        EXPECT_FALSE(profile.movedAside());
        EXPECT_FALSE(profile.begunAnew());
        EXPECT_TRUE(profile.values().empty());
        profile.SetInt("coin", 5);
        profile.Flush();
    }
    EXPECT_EQ(platform::ProfileFile(path).GetInt("coin"), 5);
}

}  // namespace
