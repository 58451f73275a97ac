#include "platform/profile/connection.h"

#include <fmt/core.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <optional>

#include "platform/profile/faults.h"

namespace platform::profile {
namespace fs = std::filesystem;
using Values = Preferences::Values;
using Value = Preferences::Value;

namespace {

constexpr char kTable[] = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)";
constexpr char kKeyIndex[] = "sqlite_autoindex_prefs_1";
constexpr char kProbeKey[] = "";  // no key of the game's
// The tables that SQLite's ANALYZE makes, with their columns: the third is what older versions made in place of the
// second.
constexpr std::pair<std::string_view, std::string_view> kStatistics[] = {
    {"sqlite_stat1", "tbl,idx,stat"},
    {"sqlite_stat4", "tbl,idx,neq,nlt,ndlt,sample"},
    {"sqlite_stat3", "tbl,idx,neq,nlt,ndlt,sample"}};
// The WAL is cut back to this size when it begins again, so that a small profile never needs much room beside it.
constexpr int kWalBytes = 16 * 4096;
// How long the background and the quit wait for another program's write, such as a tool that sets a value, before
// they call the save failed. A frame waits for none.
constexpr int kMillisecondsForAnotherWrite = 3000;

bool IsStatistics(std::string_view name, std::string_view sql) {
    return std::ranges::any_of(kStatistics, [&](const auto& table) {
        return name == table.first && sql == fmt::format("CREATE TABLE {}({})", table.first, table.second);
    });
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : "";
}

std::optional<Value> ColumnValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER:
            return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(row, column), INT_MIN, INT_MAX));
        case SQLITE_FLOAT:
            return static_cast<float>(std::clamp<double>(sqlite3_column_double(row, column), -FLT_MAX, FLT_MAX));
        case SQLITE_TEXT: return ColumnText(row, column);
        default: return std::nullopt;
    }
}

void BindValue(sqlite3_stmt* statement, int index, const Value& value) {
    if (const auto* whole = std::get_if<int>(&value)) sqlite3_bind_int(statement, index, *whole);
    if (const auto* real = std::get_if<float>(&value)) sqlite3_bind_double(statement, index, *real);
    if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    }
}

// What the system said of the last write that failed. A write to the WAL tells its own file, since by the time that
// the connection asks, other calls may have changed errno.
int SystemError(sqlite3* connection) {
    if (connection == nullptr) return errno;
    int error = 0;
    sqlite3_file* wal = nullptr;
    sqlite3_file_control(connection, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
    if (wal != nullptr && wal->pMethods != nullptr) wal->pMethods->xFileControl(wal, SQLITE_FCNTL_LAST_ERRNO, &error);
    if (error == 0) sqlite3_file_control(connection, "main", SQLITE_FCNTL_LAST_ERRNO, &error);
    return error != 0 ? error : sqlite3_system_errno(connection);
}

// While it lasts, the connection waits for another program's lock, as the background and the quit may.
class WaitingForOthers {
public:
    explicit WaitingForOthers(sqlite3* connection, bool wait = true) : connection_(wait ? connection : nullptr) {
        if (connection_) sqlite3_busy_timeout(connection_, kMillisecondsForAnotherWrite);
    }
    ~WaitingForOthers() {
        if (connection_) sqlite3_busy_timeout(connection_, 0);
    }
    WaitingForOthers(const WaitingForOthers&) = delete;

private:
    sqlite3* connection_;
};

}  // namespace

// Our statements are sound on our table, so these mean that the file lacks it, holds damage, or has changed under the
// game.
void Outcome::Throw() const {
    switch (result & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH: throw Damaged(why);
    }
    const SaveFault fault = FaultOf(result & 0xff, systemError);
    // SQLite's words for a full disk say only what the reason says.
    if ((result & 0xff) == SQLITE_FULL && why == sqlite3_errstr(SQLITE_FULL))
        throw Failure(fault, std::string(Reason(fault)));
    throw Failure(fault, fmt::format("{} ({})", Reason(fault), why));
}

Connection::Connection(const fs::path& path) : path_(path.string()), file_(path) {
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

Connection::~Connection() = default;

Values Connection::Load() {
    try {
        RollBackAHotJournal();
        file_.RequireSoundHeader();
        sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (FirstCell("PRAGMA integrity_check") != "ok") throw Damaged("its pages are inconsistent");
        const bool empty = RequireOurLayout();
        Values values;
        for (const Statement rows = Prepare(empty ? "SELECT 1 WHERE 0" : "SELECT key, value FROM prefs"); Step(rows);) {
            if (auto value = ColumnValue(rows.get(), 1)) values[ColumnText(rows.get(), 0)] = std::move(*value);
        }
        Run("PRAGMA journal_mode = WAL");
        // which also ends SQLite's own checkpoints at its commits: the checkpoints are ours
        sqlite3_wal_hook(connection_.get(), &Connection::Logged, this);
        Run("PRAGMA synchronous = NORMAL");
        Run(fmt::format("PRAGMA journal_size_limit = {}", kWalBytes).c_str());
        ProveWritable(empty);
        // Another program that only reads the file may keep the WAL from being emptied, which is no failure.
        if (const Outcome first = Checkpoint(SQLITE_CHECKPOINT_TRUNCATE); first.result != SQLITE_OK && !first.busy())
            first.Throw();
        sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return values;
    } catch (const Damaged& damage) {
        if (!file_.created()) throw;
        // Nothing of the player's: the disk failed what was just written to it.
        Abandon();
        throw Failure(SaveFault::diskError, fmt::format("{} ({})", Reason(SaveFault::diskError), damage.what()));
    } catch (const std::runtime_error&) {
        Abandon();
        throw;
    }
}

Connection::Turn Connection::TryStore(const std::set<std::string>& keys, const Values& values) {
    const std::unique_lock turn(turn_, std::try_to_lock);
    if (!turn) return Turn::checkpoint;
    if (walToBeginAgain_) return Turn::walNotBegunAgain;
    Write(keys, values);
    return Turn::stored;
}

void Connection::Store(const std::set<std::string>& keys, const Values& values) {
    const std::lock_guard turn(turn_);
    const WaitingForOthers waiting(connection_.get());
    if (walToBeginAgain_) {
        if (const Outcome begun = BeginWalAgain(); begun.result != SQLITE_OK) begun.Throw();
    }
    Write(keys, values);
}

Outcome Connection::Checkpoint(int mode, bool beginAgain) {
    const std::lock_guard turn(turn_);
    const bool whole = mode != SQLITE_CHECKPOINT_PASSIVE;
    int frames = -1, copied = -1;
    const int result = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, mode, &frames, &copied);
    if (result != SQLITE_OK && result != SQLITE_BUSY) return Last(result);
    // Busy: another program's read or write kept the WAL from being emptied, once what it could be was copied. Had
    // that been all of it, a commit would begin the WAL again, with its sync; so would one after another program's
    // checkpoint, which kept this one out (and left the counts at -1), and may have taken all of it.
    if (frames == copied) walToBeginAgain_ = true;
    Outcome outcome = result == SQLITE_OK ? Outcome{} : Last(result);
    if (result == SQLITE_BUSY && whole) {
        // SQLite syncs the WAL only where it copies frames: those that another program's read kept back, or that
        // another program's checkpoint may not have copied yet, would be in no sync at all.
        outcome = frames >= 0 && copied == frames ? Outcome{} : SyncWal();
        if (outcome.result != SQLITE_OK) return outcome;
        outcome.walKeptByAnother = true;
    }
    if (walToBeginAgain_ && beginAgain) {
        const WaitingForOthers waiting(connection_.get(), whole);
        if (Outcome begun = BeginWalAgain(); begun.result != SQLITE_OK) return begun;
    }
    return outcome;
}

Outcome Connection::Check() {
    const std::lock_guard turn(turn_);
    // No transaction is open, so this lets go of every page held in memory: the check reads them all again.
    sqlite3_db_release_memory(connection_.get());
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(connection_.get(), "PRAGMA quick_check", -1, &check, nullptr);
    const Statement finalized(check, sqlite3_finalize);
    if (result == SQLITE_OK) result = sqlite3_step(check);
    if (result != SQLITE_ROW) return Last(result);
    if (const std::string found = ColumnText(check, 0); found != "ok")
        return {SQLITE_CORRUPT, 0, fmt::format("its pages are inconsistent: {}", found)};
    return {};
}

void Connection::OnWalGrown(int pages, std::function<void()> grown) {
    const std::lock_guard turn(turn_);
    grownPages_ = pages;
    grown_ = std::move(grown);
}

void Connection::Close() {
    const std::lock_guard turn(turn_);
    if (connection_) sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    connection_.reset();
}

int Connection::Logged(void* self, sqlite3*, const char*, int pages) {
    const auto& connection = *static_cast<Connection*>(self);
    if (connection.grown_ && pages >= connection.grownPages_) connection.grown_();
    return SQLITE_OK;
}

// A start cut short while the file was being made leaves a journal that SQLite rolls back, to an empty file or to what
// it was: its first read does that, before the header is looked at.
void Connection::RollBackAHotJournal() {
    std::error_code unknown;
    if (fs::file_size(path_ + "-journal", unknown) > 0 && !unknown) FirstCell("PRAGMA schema_version");
}

// True if it is empty. Anything of another layout is no profile, whatever it holds, but the statistics that SQLite
// keeps of our table once a tool has analysed the file are SQLite's own.
bool Connection::RequireOurLayout() const {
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

void Connection::ProveWritable(bool empty) {
    Transaction([&] {
        if (empty) Run(kTable);
        Run("REPLACE INTO prefs(key, value) VALUES(?, 0)", {kProbeKey});
        const int inserted = sqlite3_changes(connection_.get());
        Run("DELETE FROM prefs WHERE key = ?", {kProbeKey});
        if (inserted != 1 || sqlite3_changes(connection_.get()) != 1)
            throw Damaged("it is no profile of this game: its table does not keep what is written");
    });
}

void Connection::Write(const std::set<std::string>& keys, const Values& values) {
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

// A commit that changes nothing but one page: SQLite writes the WAL's new header first, and syncs it, as the WAL
// begins again after a checkpoint that took all of it.
Outcome Connection::BeginWalAgain() {
    std::string version;
    const auto read = [](void* into, int, char** cells, char**) {
        *static_cast<std::string*>(into) = cells[0] ? cells[0] : "0";
        return 0;
    };
    int result = sqlite3_exec(connection_.get(), "PRAGMA user_version", read, &version, nullptr);
    if (result == SQLITE_OK) {
        const std::string write = fmt::format("BEGIN IMMEDIATE; PRAGMA user_version = {}; COMMIT", version);
        result = sqlite3_exec(connection_.get(), write.c_str(), nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK) {
        walToBeginAgain_ = false;
        return {};
    }
    Outcome outcome = Last(result);
    outcome.ofBeginningTheWalAgain = true;
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return outcome;
}

// As SQLite syncs it before a checkpoint.
Outcome Connection::SyncWal() {
    sqlite3_file* wal = nullptr;
    sqlite3_file_control(connection_.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
    if (wal == nullptr || wal->pMethods == nullptr) return {};  // no WAL, so nothing in one
    const int result = wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
    if (result == SQLITE_OK) return {};
    return {result, SystemError(connection_.get()), sqlite3_errstr(result)};
}

// The start failed: what it made goes, so that no empty profile or journal stubs are left behind.
void Connection::Abandon() {
    connection_.reset();
    for (std::size_t journal = 0; journal < std::size(journals_); ++journal) {
        std::error_code ignored;
        if (journal == 0 ? file_.created() : madeHere_[journal]) fs::remove(path_ + journals_[journal], ignored);
    }
}

Outcome Connection::Last(int result) const {
    int error = SystemError(connection_.get());
    if ((result & 0xff) == SQLITE_CANTOPEN) error = WhyNotOpened(path_, error);
    return {result, error, sqlite3_errmsg(connection_.get())};
}

void Connection::FailAndAbandon(int result) {
    try {
        Fail(result);
    } catch (const Failure&) {
        Abandon();
        throw;
    }
}

template <class Body>
void Connection::Transaction(const Body& body) {
    try {
        Run("BEGIN IMMEDIATE");
        body();
        Run("COMMIT");
    } catch (const std::runtime_error&) {
        sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Connection::Statement Connection::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr);
    if (result != SQLITE_OK) Fail(result);
    return {statement, sqlite3_finalize};
}

bool Connection::Step(const Statement& statement) const {
    const int result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) Fail(result);
    return result == SQLITE_ROW;
}

void Connection::Run(const char* sql, std::initializer_list<Value> parameters) const {
    const Statement statement = Prepare(sql);
    for (int index = 0; const Value& parameter : parameters) BindValue(statement.get(), ++index, parameter);
    while (Step(statement)) continue;
}

std::string Connection::FirstCell(const char* sql) const {
    const Statement statement = Prepare(sql);
    return Step(statement) ? ColumnText(statement.get(), 0) : "";
}

}  // namespace platform::profile
