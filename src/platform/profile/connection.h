#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/preferences.h"
#include "platform/profile/held_file.h"

namespace platform::profile {

// What a checkpoint, or a write, came to: SQLite's result, the system's error and SQLite's words.
struct Outcome {
    int result = SQLITE_OK;
    int systemError = 0;
    std::string why;
    // The write that begins the WAL again, which the commits wait for, failed: "busy" then keeps them waiting.
    bool ofBeginningTheWalAgain = false;
    // Another program kept a checkpoint of the whole WAL from emptying it, and what could not be copied was synced
    // where it lies: all that was committed is on the disk all the same.
    bool walKeptByAnother = false;

    bool busy() const { return result == SQLITE_BUSY || result == SQLITE_LOCKED; }
    // Throws Damaged or Failure for a result that is no success.
    [[noreturn]] void Throw() const;
};

// The one SQLite connection to the profile. The game's commits and the checkpoints take turns with it and never run
// at once, so no checkpoint ever runs beside a commit that begins the WAL again, whatever SQLite's version; the
// commits never wait for their turn, but give it up for the frame; so every commit waits out a checkpoint's syncs. At
// synchronous = NORMAL, SQLite syncs the WAL before a checkpoint, the file after it, and the WAL's header when the WAL
// begins again; all of those are made by the checkpoints, since they, and not the commits, begin the WAL again after a
// checkpoint that took all of it. The commits never wait for another program's lock either; only Store and a
// checkpoint of the whole WAL, for the background and the quit, wait a few seconds for another program's write.
class Connection {
public:
    // Takes the file's lock. Throws as the start reports it.
    explicit Connection(const std::filesystem::path& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Nothing is written before the file has proved to be a sound profile of ours, or empty. Then a write must change
    // a row and reach the file itself, or the start fails and leaves no file of its own behind. A damaged file stays
    // held, so that no other copy of the game can take it before it is moved aside. The WAL then waits for its first
    // checkpoint, before any commit.
    Preferences::Values Load();

    // What came of a try to store: nothing is written while a checkpoint has the connection, or while the WAL waits
    // for one to begin it again.
    enum class Turn { stored, checkpoint, walNotBegunAgain };

    // Stores each of the keys, or deletes it where it has no value: all of them or none. Throws Failure or Damaged.
    Turn TryStore(const std::set<std::string>& keys, const Preferences::Values& values);

    // As TryStore, but waits for its turn and for another program's write, and begins the WAL again where it must: for
    // a flush, which may wait for the disk.
    void Store(const std::set<std::string>& keys, const Preferences::Values& values);

    // Waits for its turn. After a checkpoint that took the whole WAL, whatever it returned, the WAL begins again at
    // once, unless `beginAgain` is false: then the next checkpoint begins it, and until then no commit goes. One of the
    // whole WAL (any mode but passive) waits for another program's write to begin it, and syncs the WAL where another
    // program kept part of it from being copied.
    Outcome Checkpoint(int mode, bool beginAgain = true);

    // Reads every page from the disk, in its turn, and tells whether they are consistent (SQLite's quick_check): a
    // result of damage where they are not. The commits find their pages in memory, so this meets damage that they
    // would not.
    Outcome Check();

    // Called after a commit that left the WAL this many pages long or longer.
    void OnWalGrown(int pages, std::function<void()> grown);

    // Lets go of the file for SQLite, but keeps it held, for a damaged file to be moved aside as it was found with its
    // WAL: the close copies nothing into it.
    void Close();
    bool IsAtItsPath() const { return file_.IsAt(path_); }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
    using Journal = const char*;
    static constexpr Journal journals_[] = {"", "-wal", "-shm"};

    static int Logged(void* self, sqlite3*, const char*, int pages);
    void RollBackAHotJournal();
    bool RequireOurLayout() const;
    void ProveWritable(bool empty);
    void Write(const std::set<std::string>& keys, const Preferences::Values& values);
    Outcome BeginWalAgain();
    Outcome SyncWal();
    void Abandon();

    Outcome Last(int result) const;
    [[noreturn]] void Fail(int result) const { Last(result).Throw(); }
    [[noreturn]] void FailAndAbandon(int result);
    template <class Body>
    void Transaction(const Body& body);
    Statement Prepare(const char* sql) const;
    bool Step(const Statement& statement) const;
    void Run(const char* sql, std::initializer_list<Preferences::Value> parameters = {}) const;
    std::string FirstCell(const char* sql) const;

    std::string path_;
    HeldFile file_;  // closed last: closing any descriptor of the file would drop SQLite's own locks
    bool madeHere_[std::size(journals_)] = {};
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
    std::mutex turn_;               // of the commits and the checkpoints
    bool walToBeginAgain_ = false;  // a checkpoint took the whole WAL, and its new beginning is still to be written
    int grownPages_ = 0;
    std::function<void()> grown_;
};

}  // namespace platform::profile
