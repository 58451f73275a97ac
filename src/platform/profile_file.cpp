#include "platform/profile_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// A write that the disk or the system refused: the file itself may well be sound.
struct Failure : std::runtime_error {
    Failure(SaveFault fault, const std::string& why) : std::runtime_error(why), fault(fault) {}
    SaveFault fault;
};

constexpr char kSqliteSignature[] = "SQLite format 3";
constexpr char kTable[] = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)";
constexpr char kKeyIndex[] = "sqlite_autoindex_prefs_1";
constexpr char kProbeKey[] = "";  // no key of the game's

// The log is folded into the file once it holds this many pages, and cut back to this size when it begins again, so
// that a small profile never needs much room beside it.
constexpr int kLogPages = 16;
constexpr int kLogBytes = kLogPages * 4096;

// The file holds damage, or is no profile of ours: it is set aside, never written.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

SaveFault FaultOf(int result, int systemError) {
    if (result == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
        return SaveFault::diskFull;
    if (result == SQLITE_READONLY || result == SQLITE_PERM || result == SQLITE_AUTH || systemError == EACCES ||
        systemError == EPERM || systemError == EROFS)
        return SaveFault::notAllowed;
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED) return SaveFault::inUse;
    return SaveFault::diskError;
}

std::string_view Reason(SaveFault fault) {
    switch (fault) {
        case SaveFault::diskFull: return "the disk is full";
        case SaveFault::notAllowed: return "the game may not write to it, or make files beside it";
        case SaveFault::inUse: return "another program is using it";
        default: return "the disk reports an error";
    }
}

std::string_view StartAdvice(SaveFault fault) {
    switch (fault) {
        case SaveFault::diskFull: return "Free some space, then start the game again.";
        case SaveFault::notAllowed: return "Allow that, or choose another file with --profile.";
        case SaveFault::inUse: return "Close it, then start the game again.";
        default: return "Check the disk, or choose another file with --profile.";
    }
}

// An open file with an advisory lock, which the kernel drops however the process ends.
class HeldFile {
public:
    explicit HeldFile(const fs::path& path)
        : descriptor_(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644)), created_(descriptor_ >= 0) {
        if (!created_ && errno == EEXIST) descriptor_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (descriptor_ < 0) {
            const SaveFault fault = FaultOf(SQLITE_CANTOPEN, errno);
            throw Failure(fault, fmt::format("{} ({})", Reason(fault), std::strerror(errno)));
        }
        struct stat status;
        const bool regular = fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
        if (regular && flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
        close(descriptor_);
        if (!regular) throw std::runtime_error("it is not a file");
        throw Failure(SaveFault::inUse, "another running copy of the game holds it");
    }
    ~HeldFile() { close(descriptor_); }
    HeldFile(const HeldFile&) = delete;

    bool created() const { return created_; }

    // Empty, or the start of a database in the one form that this game writes.
    void RequireSoundHeader() const {
        unsigned char header[100] = {};
        const ssize_t length = pread(descriptor_, header, sizeof header, 0);
        if (length == 0) return;
        if (length != sizeof header || std::memcmp(header, kSqliteSignature, sizeof kSqliteSignature) != 0)
            throw Damaged("it is no database");
        const auto knownVersion = [&](int at) { return header[at] == 1 || header[at] == 2; };
        const bool utf8 = header[56] == 0 && header[57] == 0 && header[58] == 0 && header[59] == 1;
        if (!knownVersion(18) || !knownVersion(19) || !utf8) throw Damaged("its header is damaged");
    }

private:
    int descriptor_;
    bool created_;
};

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : "";
}

std::optional<Preferences::Value> ColumnValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER:
            return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(row, column), INT_MIN, INT_MAX));
        case SQLITE_FLOAT:
            return static_cast<float>(std::clamp<double>(sqlite3_column_double(row, column), -FLT_MAX, FLT_MAX));
        case SQLITE_TEXT: return ColumnText(row, column);
        default: return std::nullopt;
    }
}

void BindValue(sqlite3_stmt* statement, int index, const Preferences::Value& value) {
    if (const auto* whole = std::get_if<int>(&value)) sqlite3_bind_int(statement, index, *whole);
    if (const auto* real = std::get_if<float>(&value)) sqlite3_bind_double(statement, index, *real);
    if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    }
}

// What the system said of the last write that failed. A write to the log tells its own file, since by the time
// that the connection asks, other calls may have changed errno.
int SystemError(sqlite3* connection) {
    if (connection == nullptr) return errno;
    int error = 0;
    sqlite3_file* log = nullptr;
    sqlite3_file_control(connection, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (log != nullptr && log->pMethods != nullptr) log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &error);
    if (error == 0) sqlite3_file_control(connection, "main", SQLITE_FCNTL_LAST_ERRNO, &error);
    return error != 0 ? error : sqlite3_system_errno(connection);
}

// What a fold of the log came to.
struct Fold {
    int result = SQLITE_OK;
    int systemError = 0;
    std::string why;
};

// A second connection to the file, on a thread of its own, that folds the log into the file and syncs both, so that
// no commit of the game's waits for the disk. Its folds leave the log where it is and take no lock that a commit
// needs: the commit after a whole fold begins the log again from its start, in the room that it has.
// Connections of one process share the file's locks, and the last to close keeps the descriptors of those that
// closed before it, so this one may come and go while the game's is open.
class LogFolder {
public:
    explicit LogFolder(const std::string& path) {
        sqlite3* connection = nullptr;
        const int result = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        connection_.reset(connection);
        if (result == SQLITE_OK) {
            sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            // which opens the log, as a fold needs
            sqlite3_exec(connection, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        } else {
            const SaveFault fault = FaultOf(result, SystemError(connection));
            throw Failure(fault, fmt::format("{} ({})", Reason(fault), sqlite3_errmsg(connection)));
        }
        thread_ = std::thread(&LogFolder::Run, this);
    }
    // A fold under way is finished first.
    ~LogFolder() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        asked_.notify_all();
        thread_.join();
    }
    LogFolder(const LogFolder&) = delete;

    // Asks for a fold, and returns at once.
    void Nudge() {
        {
            const std::lock_guard lock(mutex_);
            if (wanted_ != kNothing) return;
            wanted_ = SQLITE_CHECKPOINT_PASSIVE;
        }
        asked_.notify_one();
    }
    // Folds the whole log, syncing both files, and empties it; waits until that is done.
    Fold Empty() {
        std::unique_lock lock(mutex_);
        const int mine = folds_ + (folding_ ? 2 : 1);
        wanted_ = SQLITE_CHECKPOINT_TRUNCATE;
        asked_.notify_one();
        done_.wait(lock, [&] { return folds_ >= mine; });
        return *news_;
    }
    // What the last fold came to, once.
    std::optional<Fold> News() {
        const std::lock_guard lock(mutex_);
        return std::exchange(news_, std::nullopt);
    }

private:
    static constexpr int kNothing = -1;  // for wanted_

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            asked_.wait(lock, [this] { return stopping_ || wanted_ != kNothing; });
            if (stopping_) return;
            const int mode = std::exchange(wanted_, kNothing);
            folding_ = true;
            lock.unlock();
            Fold fold{sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, mode, nullptr, nullptr)};
            if (fold.result != SQLITE_OK) {
                fold.systemError = SystemError(connection_.get());
                fold.why = sqlite3_errmsg(connection_.get());
            }
            lock.lock();
            folding_ = false;
            news_ = std::move(fold);
            ++folds_;
            done_.notify_all();
        }
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
    std::mutex mutex_;
    std::condition_variable asked_, done_;
    int wanted_ = kNothing;  // the kind of fold asked for
    bool folding_ = false, stopping_ = false;
    int folds_ = 0;
    std::optional<Fold> news_;
    std::thread thread_;
};

}  // namespace

class ProfileFile::Database {
public:
    explicit Database(const fs::path& path) : path_(path.string()), file_(path) {
        if (const int longest = sqlite3_vfs_find(nullptr)->mxPathname; std::ssize(path_) + 8 > longest) {
            Abandon();
            throw std::runtime_error(fmt::format(
                "its path is {} characters long, and the game can use no more than {}. Choose a shorter one with "
                "--profile.",
                path_.size(), longest - 8));
        }
        for (const Journal& journal : journals_) madeHere_[&journal - journals_] = !fs::exists(path_ + journal);
        file_.RequireSoundHeader();
        sqlite3* connection = nullptr;
        const int result = sqlite3_open_v2(path_.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        connection_.reset(connection);
        if (result != SQLITE_OK) FailAndAbandon(result);
    }

    // Nothing is written before the file has proved to be a sound profile of ours, or empty. Then a write must change a
    // row and reach the file itself, or the start fails and leaves no file of its own behind.
    Values Load() {
        try {
            sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            if (FirstCell("PRAGMA integrity_check") != "ok") throw Damaged("its pages are inconsistent");
            const bool empty = RequireOurLayout();
            Values values;
            for (const Statement rows = Prepare(empty ? "SELECT 1 WHERE 0" : "SELECT key, value FROM prefs");
                 Step(rows);) {
                if (auto value = ColumnValue(rows.get(), 1)) values[ColumnText(rows.get(), 0)] = std::move(*value);
            }
            Run("PRAGMA journal_mode = WAL");
            Run("PRAGMA synchronous = NORMAL");
            Run(fmt::format("PRAGMA journal_size_limit = {}", kLogBytes).c_str());
            ProveWritable(empty);
            sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            FoldElsewhere();
            return values;
        } catch (const Damaged&) {
            throw;
        } catch (const std::runtime_error&) {
            Abandon();
            throw;
        }
    }

    // The game's own connection closes last, and folds what is left with syncs, as the folder's would.
    ~Database() {
        folder_.reset();
        if (connection_) sqlite3_exec(connection_.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }

    // Stores each of the keys, or deletes it where it has no value: all of them or none, and never waits for the
    // disk. A log that could not grow is folded into the file at once, so that the next try may find it begun again
    // in the room that it has.
    void Store(const std::set<std::string>& keys, const Values& values) {
        try {
            Write(keys, values);
        } catch (const Failure&) {
            folder_->Nudge();
            throw;
        }
    }

    // Waits until the disk holds what was written.
    void SyncToDisk() {
        const Fold fold = folder_->Empty();
        if (fold.result != SQLITE_OK) Throw(fold);
    }

    // What the folds have come to since the last call; nothing if there was no fold, or it was kept from its work by
    // another program. Throws as a write does. A fold that failed is tried again at each call until one works.
    std::optional<Fold> FoldsSince() {
        std::optional<Fold> fold = folder_->News();
        if (fold && (fold->result == SQLITE_BUSY || fold->result == SQLITE_LOCKED)) return std::nullopt;
        if (fold && fold->result != SQLITE_OK) {
            folder_->Nudge();
            Throw(*fold);
        }
        return fold;
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
    using Journal = const char*;
    static constexpr Journal journals_[] = {"", "-wal", "-shm"};

    // Copies the log into the file, syncing both, and empties it.
    int FoldLog() {
        return sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }

    // The game's commits reach the system, which keeps them through the end of the process, and no more: the log's
    // syncs are left to the folder's thread, which has the file's own syncs to do too. The start has synced already.
    void FoldElsewhere() {
        Run("PRAGMA synchronous = OFF");
        folder_ = std::make_unique<LogFolder>(path_);
        sqlite3_wal_hook(connection_.get(), &Database::Logged, folder_.get());
    }
    static int Logged(void* folder, sqlite3*, const char*, int pages) {
        if (pages >= kLogPages) static_cast<LogFolder*>(folder)->Nudge();
        return SQLITE_OK;
    }

    // Our statements are sound on our table, so these mean that the file lacks it, holds damage, or has changed under
    // the game.
    [[noreturn]] void Fail(int result) const {
        Throw({result, SystemError(connection_.get()), sqlite3_errmsg(connection_.get())});
    }
    [[noreturn]] static void Throw(const Fold& fold) {
        switch (fold.result & 0xff) {
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
            case SQLITE_ERROR:
            case SQLITE_CONSTRAINT:
            case SQLITE_MISMATCH: throw Damaged(fold.why);
        }
        const SaveFault fault = FaultOf(fold.result & 0xff, fold.systemError);
        throw Failure(fault, fmt::format("{} ({})", Reason(fault), fold.why));
    }
    [[noreturn]] void FailAndAbandon(int result) {
        try {
            Fail(result);
        } catch (const Failure&) {
            Abandon();
            throw;
        }
    }

    // The start failed: what it made goes, so that no empty profile or journal stubs are left behind.
    void Abandon() {
        connection_.reset();
        for (std::size_t journal = 0; journal < std::size(journals_); ++journal) {
            std::error_code ignored;
            if (journal == 0 ? file_.created() : madeHere_[journal]) fs::remove(path_ + journals_[journal], ignored);
        }
    }

    // True if it is empty. Anything of another layout is no profile, whatever it holds.
    bool RequireOurLayout() const {
        int ours = 0;
        for (const Statement rows = Prepare("SELECT type, name, sql FROM sqlite_schema"); Step(rows);) {
            const std::string type = ColumnText(rows.get(), 0), name = ColumnText(rows.get(), 1);
            if (type == "table" && name == "prefs" && ColumnText(rows.get(), 2) == kTable) {
                ++ours;
            } else if (type == "index" && name == kKeyIndex && sqlite3_column_type(rows.get(), 2) == SQLITE_NULL) {
                ++ours;
            } else {
                throw Damaged(fmt::format("it is no profile of this game: it holds the {} '{}'", type, name));
            }
        }
        if (ours == 1) throw Damaged("it is no profile of this game: its table is incomplete");
        return ours == 0;
    }

    void ProveWritable(bool empty) {
        Transaction([&] {
            if (empty) Run(kTable);
            Run("REPLACE INTO prefs(key, value) VALUES(?, 0)", {kProbeKey});
            const int inserted = sqlite3_changes(connection_.get());
            Run("DELETE FROM prefs WHERE key = ?", {kProbeKey});
            if (inserted != 1 || sqlite3_changes(connection_.get()) != 1)
                throw Damaged("it is no profile of this game: its table does not keep what is written");
        });
        // Another program that only reads the file may keep the log from being emptied, which is no failure.
        if (const int result = FoldLog(); result != SQLITE_OK && result != SQLITE_BUSY) Fail(result);
    }

    void Write(const std::set<std::string>& keys, const Values& values) {
        Transaction([&] {
            for (const std::string& key : keys) {
                if (const auto entry = values.find(key); entry != values.end()) {
                    Run("REPLACE INTO prefs(key, value) VALUES(?, ?)", {key, entry->second});
                } else {
                    Run("DELETE FROM prefs WHERE key = ?", {key});
                }
            }
        });
    }

    template <class Body>
    void Transaction(const Body& body) {
        try {
            Run("BEGIN IMMEDIATE");
            body();
            Run("COMMIT");
        } catch (const std::runtime_error&) {
            sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    Statement Prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr);
        if (result != SQLITE_OK) Fail(result);
        return {statement, sqlite3_finalize};
    }
    bool Step(const Statement& statement) const {
        const int result = sqlite3_step(statement.get());
        if (result != SQLITE_ROW && result != SQLITE_DONE) Fail(result);
        return result == SQLITE_ROW;
    }
    void Run(const char* sql, std::initializer_list<Value> parameters = {}) const {
        const Statement statement = Prepare(sql);
        for (int index = 0; const Value& parameter : parameters) BindValue(statement.get(), ++index, parameter);
        while (Step(statement)) continue;
    }
    std::string FirstCell(const char* sql) const {
        const Statement statement = Prepare(sql);
        return Step(statement) ? ColumnText(statement.get(), 0) : "";
    }

    std::string path_;
    HeldFile file_;  // closed last: closing any descriptor of the file would drop SQLite's own locks
    bool madeHere_[std::size(journals_)] = {};
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
    std::unique_ptr<LogFolder> folder_;  // once the file has proved to be ours
};

ProfileFile::ProfileFile(fs::path path) : path_(fs::absolute(path)) {
    try {
        std::error_code toldByOpen;
        fs::create_directories(path_.parent_path(), toldByOpen);
        try {
            Open();
        } catch (const Damaged& damage) {
            MoveAside();
            begunAnew_ = true;
            LogWarning(fmt::format("The profile {} is damaged ({}). It was moved to {}, and a new one begun.",
                                   path_.string(), damage.what(), movedAside_->string()));
            Open();
        }
    } catch (const Failure& failure) {
        throw std::runtime_error(fmt::format("cannot open the profile {}: {}. {}", path_.string(), failure.what(),
                                             StartAdvice(failure.fault)));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("cannot open the profile {}: {}", path_.string(), error.what()));
    }
}

ProfileFile::~ProfileFile() {
    if (fault_ == SaveFault::none) return;
    LogWarning(fmt::format("The progress since the last save is lost: {} could not take it.", path_.string()));
}

void ProfileFile::Open() {
    auto database = std::make_unique<Database>(path_);
    Values stored = database->Load();
    database_ = std::move(database);
    for (auto& [key, value] : stored) Set(key, std::move(value));
    changed_.clear();
}

// The journals go along: they belong to the damaged file, and may be what a repair needs.
void ProfileFile::MoveAside() {
    database_.reset();
    std::string target = path_.string() + ".damaged";
    for (int number = 2; fs::exists(target); ++number) target = fmt::format("{}.damaged{}", path_.string(), number);
    for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
        if (fs::exists(path_.string() + suffix)) fs::rename(path_.string() + suffix, target + suffix);
    }
    movedAside_ = target;
}

void ProfileFile::Commit() {
    HearFromTheFolds();
    if (changed_.empty()) return;
    const bool renewing = database_ == nullptr;
    try {
        if (renewing) {
            auto database = std::make_unique<Database>(path_);
            database->Load();
            database_ = std::move(database);
        }
        database_->Store(changed_, values());
    } catch (const Damaged& damage) {
        if (!renewing) return Renew(damage.what());
        return Fail(SaveFault::diskError, damage.what());
    } catch (const Failure& failure) {
        return Fail(failure.fault, failure.what());
    } catch (const std::runtime_error& error) {
        return Fail(SaveFault::diskError, error.what());
    }
    changed_.clear();
    Tell(SaveFault::none, renewing ? SaveFault::none : foldFault_);
}

// A fold that fails leaves what was committed in the log, where the next launch finds it; but the log then grows, and
// the disk may be about to fail the commits too.
void ProfileFile::HearFromTheFolds() {
    if (database_ == nullptr) return;
    try {
        if (database_->FoldsSince()) Tell(fault_, SaveFault::none);
    } catch (const Damaged& damage) {
        Renew(damage.what());
    } catch (const Failure& failure) {
        Tell(fault_, failure.fault, failure.what());
    }
}

// Whatever the game holds is all that is left of the player's progress, so all of it goes into the new file.
void ProfileFile::Renew(std::string_view why) {
    try {
        MoveAside();
    } catch (const fs::filesystem_error& error) {
        return Fail(FaultOf(SQLITE_OK, error.code().value()), error.what());
    }
    ++renewals_;
    LogWarning(
        fmt::format("The profile {} was found damaged ({}). It was moved to {}, and all of the progress goes "
                    "into a new one.",
                    path_.string(), why, movedAside_->string()));
    for (const auto& entry : values()) changed_.insert(entry.first);
    Commit();
}

void ProfileFile::Fail(SaveFault fault, std::string_view why) { Tell(fault, foldFault_, why); }

void ProfileFile::Tell(SaveFault commits, SaveFault folds, std::string_view why) {
    const SaveFault before = saveFault();
    fault_ = commits;
    foldFault_ = folds;
    if (before == SaveFault::none && saveFault() != SaveFault::none) {
        LogWarning(
            fmt::format("Cannot save progress to {}: {}. The game keeps it, and tries again.", path_.string(), why));
    } else if (before != SaveFault::none && saveFault() == SaveFault::none) {
        LogWarning(fmt::format("Progress is saved to {} again.", path_.string()));
    }
}

void ProfileFile::Flush() {
    Commit();
    if (fault_ != SaveFault::none) return;
    try {
        database_->SyncToDisk();
    } catch (const std::runtime_error& error) {
        LogWarning(fmt::format("Cannot flush the profile {} to disk: {}", path_.string(), error.what()));
    }
    HearFromTheFolds();
}

}  // namespace platform
