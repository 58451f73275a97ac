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
#include <cstdio>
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
// The tables that SQLite's ANALYZE makes, with their columns: the third is what older versions made in place of the
// second.
constexpr std::pair<std::string_view, std::string_view> kStatistics[] = {
    {"sqlite_stat1", "tbl,idx,stat"},
    {"sqlite_stat4", "tbl,idx,neq,nlt,ndlt,sample"},
    {"sqlite_stat3", "tbl,idx,neq,nlt,ndlt,sample"}};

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

bool IsStatistics(std::string_view name, std::string_view sql) {
    return std::ranges::any_of(kStatistics, [&](const auto& table) {
        return name == table.first && sql == fmt::format("CREATE TABLE {}({})", table.first, table.second);
    });
}

// The first folder on the way to `folder` that is missing or no folder, so that a start that cannot make it can name
// what stands in the way.
fs::path FirstObstacle(const fs::path& folder) {
    fs::path reached;
    for (const fs::path& part : folder) {
        reached /= part;
        std::error_code error;
        if (!fs::is_directory(reached, error)) return reached;
    }
    return folder;
}

[[noreturn]] void FailToMakeFolder(const fs::path& folder, std::error_code made) {
    const fs::path obstacle = FirstObstacle(folder);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(obstacle, error);
    if (fs::is_symlink(status)) {
        throw std::runtime_error(fmt::format(
            "the folder {} is a link to {}, where there is none. Put the folder back there, remove the link, or "
            "choose another file with --profile.",
            obstacle.string(), fs::read_symlink(obstacle, error).string()));
    }
    if (fs::exists(status)) {
        throw std::runtime_error(
            fmt::format("{} is a file, not a folder. Choose another file with --profile.", obstacle.string()));
    }
    if (made.value() == ENAMETOOLONG) {
        throw std::runtime_error(
            fmt::format("the name of the folder {} is too long for its disk. Choose a shorter one with --profile.",
                        obstacle.string()));
    }
    const SaveFault fault = FaultOf(SQLITE_CANTOPEN, made.value());
    if (fault == SaveFault::notAllowed) {
        throw Failure(fault,
                      fmt::format("the game may not make the folder {} ({})", obstacle.string(), made.message()));
    }
    throw Failure(
        fault, fmt::format("the folder {} cannot be made: {} ({})", obstacle.string(), Reason(fault), made.message()));
}

// Why the file at `path` could not be opened, in the player's terms.
[[noreturn]] void FailToOpen(const fs::path& path, int error) {
    std::error_code ignored;
    switch (error) {
        case EISDIR:
            throw std::runtime_error(fmt::format("it is a folder, not a file. Name a file with --profile, such as {}.",
                                                 (path / "profile.db").string()));
        case ENOENT:
            if (fs::is_symlink(fs::symlink_status(path, ignored))) {
                throw std::runtime_error(fmt::format(
                    "it is a link to {}, where there is no file. Put the profile back there, remove the link, or "
                    "choose another file with --profile.",
                    fs::read_symlink(path, ignored).string()));
            }
            break;
        case ENOTDIR: FailToMakeFolder(path.parent_path(), std::make_error_code(std::errc::not_a_directory));
        case ENAMETOOLONG:
            throw std::runtime_error("its name is too long for its disk. Choose a shorter one with --profile.");
        case ELOOP:
            throw std::runtime_error(
                "it is a link that leads round in a circle. Remove the link, or choose another file with --profile.");
    }
    const SaveFault fault = FaultOf(SQLITE_CANTOPEN, error);
    throw Failure(fault, fmt::format("{} ({})", Reason(fault), std::strerror(error)));
}

// An open file with an advisory lock, which the kernel drops however the process ends. Once it is held, the path names
// it: another copy of the game that moved a damaged file aside while this one waited leaves it to open the new file.
class HeldFile {
public:
    explicit HeldFile(const fs::path& path) {
        for (int attempt = 1;; ++attempt) {
            descriptor_ = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            created_ = descriptor_ >= 0;
            if (!created_ && errno == EEXIST) descriptor_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
            if (descriptor_ < 0) FailToOpen(path, errno);
            struct stat status;
            const bool regular = fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
            const bool held = regular && flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
            if (held && IsAt(path)) return;
            close(descriptor_);
            if (!regular) throw std::runtime_error("it is not a file. Choose a file with --profile.");
            if (!held) throw Failure(SaveFault::inUse, "another running copy of the game holds it");
            if (attempt == kMostAttempts) throw Failure(SaveFault::inUse, "another program keeps replacing it");
        }
    }
    ~HeldFile() { close(descriptor_); }
    HeldFile(const HeldFile&) = delete;

    bool created() const { return created_; }

    // Whether the path names this very file.
    bool IsAt(const fs::path& path) const {
        struct stat held, named;
        return fstat(descriptor_, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
               held.st_ino == named.st_ino;
    }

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
    static constexpr int kMostAttempts = 100;

    int descriptor_ = -1;
    bool created_ = false;
};

// Moves `from` to `to` where nothing is yet, and gives the system's error, or 0.
int MoveToFreeName(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // A file system that cannot promise it: the name was seen free while the game held the file.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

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
        sqlite3* connection = nullptr;
        const int result = sqlite3_open_v2(path_.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        connection_.reset(connection);
        if (result != SQLITE_OK) FailAndAbandon(result);
    }

    // Lets go of the file for SQLite, but keeps it held, for a damaged file to be moved aside as it was found with its
    // log: the close folds nothing into it. The folds end first.
    void Close() {
        StopFolds();
        if (connection_) sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        connection_.reset();
    }
    bool IsAtItsPath() const { return file_.IsAt(path_); }

    // Nothing is written before the file has proved to be a sound profile of ours, or empty. Then a write must change a
    // row and reach the file itself, or the start fails and leaves no file of its own behind. A damaged file stays
    // held, so that no other copy of the game can take it before it is moved aside.
    Values Load() {
        try {
            file_.RequireSoundHeader();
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
        StopFolds();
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
    void StopFolds() {
        if (connection_) sqlite3_wal_hook(connection_.get(), nullptr, nullptr);
        folder_.reset();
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

    // True if it is empty. Anything of another layout is no profile, whatever it holds, but the statistics that SQLite
    // keeps of our table once a tool has analysed the file are SQLite's own.
    bool RequireOurLayout() const {
        int ours = 0;
        for (const Statement rows = Prepare("SELECT type, name, sql FROM sqlite_schema"); Step(rows);) {
            const std::string type = ColumnText(rows.get(), 0), name = ColumnText(rows.get(), 1);
            const std::string sql = ColumnText(rows.get(), 2);
            if (type == "table" && name == "prefs" && sql == kTable) {
                ++ours;
            } else if (type == "index" && name == kKeyIndex && sqlite3_column_type(rows.get(), 2) == SQLITE_NULL) {
                ++ours;
            } else if (type == "table" && IsStatistics(name, sql)) {
                continue;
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
        if (std::error_code error; !fs::create_directories(path_.parent_path(), error) && error)
            FailToMakeFolder(path_.parent_path(), error);
        try {
            Open();
        } catch (const Damaged& damage) {
            // Held until the new file is, so that another copy that waited for it finds the new one taken.
            const std::unique_ptr<Database> damaged = MoveAside();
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
    Values stored;
    try {
        stored = database->Load();
    } catch (const Damaged&) {
        database_ = std::move(database);  // for MoveAside, which keeps it held until it is moved
        throw;
    }
    database_ = std::move(database);
    for (auto& [key, value] : stored) Set(key, std::move(value));
    changed_.clear();
}

// The journals go along: they belong to the damaged file, and may be what a repair needs. So a name is free only where
// none of them is, and nothing is ever moved over another file. The file stays held, and is given back, still held.
std::unique_ptr<ProfileFile::Database> ProfileFile::MoveAside() {
    std::unique_ptr<Database> damaged = std::move(database_);
    if (damaged == nullptr) throw Failure(SaveFault::diskError, "it could not be held");
    damaged->Close();
    if (!damaged->IsAtItsPath()) throw Failure(SaveFault::inUse, "another program replaced it while the game read it");
    constexpr const char* kParts[] = {"-wal", "-shm", "-journal", ""};
    const auto there = [](const std::string& name) {
        std::error_code unknown;
        return fs::exists(fs::symlink_status(name, unknown));
    };
    const std::string from = path_.string();
    std::string target = from + ".damaged";
    for (int number = 2; std::ranges::any_of(kParts, [&](const char* part) { return there(target + part); }); ++number)
        target = fmt::format("{}.damaged{}", from, number);
    for (const char* part : kParts) {
        if (!there(from + part)) continue;
        if (const int error = MoveToFreeName(from + part, target + part)) {
            const SaveFault fault = FaultOf(SQLITE_OK, error);
            throw Failure(fault, fmt::format("{} ({} could not be moved to {}: {})", Reason(fault), from + part,
                                             target + part, std::strerror(error)));
        }
    }
    movedAside_ = target;
    return damaged;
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
    std::unique_ptr<Database> damaged;
    try {
        damaged = MoveAside();
    } catch (const Failure& failure) {
        return Fail(failure.fault, failure.what());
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
