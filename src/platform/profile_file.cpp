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
#include <cstring>
#include <stdexcept>

#include "platform/log.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr char kSqliteSignature[] = "SQLite format 3";

struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An open file with an advisory lock, which the kernel drops however the process ends.
class HeldFile {
public:
    explicit HeldFile(const fs::path& path) : descriptor_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (descriptor_ < 0) throw std::runtime_error(std::strerror(errno));
        struct stat status;
        const bool regular = fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
        if (regular && flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
        close(descriptor_);
        throw std::runtime_error(regular ? "another running copy of the game holds it" : "it is not a file");
    }
    ~HeldFile() { close(descriptor_); }
    HeldFile(const HeldFile&) = delete;

    bool IsEmptyOrSqlite() const {
        char start[sizeof kSqliteSignature] = {};
        return pread(descriptor_, start, sizeof start, 0) == 0 ||
               std::memcmp(start, kSqliteSignature, sizeof start) == 0;
    }

private:
    int descriptor_;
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

}  // namespace

class ProfileFile::Database {
public:
    explicit Database(const fs::path& path) : file_(path) {
        if (!file_.IsEmptyOrSqlite()) throw Damaged("it is no database");
        sqlite3* connection = nullptr;
        const int result = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        connection_.reset(connection);
        if (result != SQLITE_OK) Fail(result);
    }

    // Nothing is written before the file has proved to be a sound profile, or empty.
    Values Load() {
        sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (FirstCell("PRAGMA quick_check") != "ok") throw Damaged("its pages are inconsistent");
        Values values;
        if (FirstCell("SELECT count(*) FROM sqlite_master") != "0") {
            const Statement rows = Prepare("SELECT key, value FROM prefs");
            while (Step(rows)) {
                if (auto value = ColumnValue(rows.get(), 1)) values[ColumnText(rows.get(), 0)] = std::move(*value);
            }
        }
        Run("PRAGMA journal_mode = WAL");
        Run("PRAGMA synchronous = NORMAL");
        Run("BEGIN IMMEDIATE");
        Run("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
        Run("COMMIT");
        sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return values;
    }

    // Stores each of the keys, or deletes it where it has no value: all of them or none.
    void Store(const std::set<std::string>& keys, const Values& values) {
        try {
            Run("BEGIN IMMEDIATE");
            for (const std::string& key : keys) {
                if (const auto entry = values.find(key); entry != values.end()) {
                    Run("REPLACE INTO prefs(key, value) VALUES(?, ?)", {key, entry->second});
                } else {
                    Run("DELETE FROM prefs WHERE key = ?", {key});
                }
            }
            Run("COMMIT");
        } catch (const std::runtime_error&) {
            sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    void SyncToDisk() { Run("PRAGMA wal_checkpoint(FULL)"); }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    // Our statements are sound, so SQLITE_ERROR means that the file lacks the table they name.
    [[noreturn]] void Fail(int result) const {
        const std::string why = sqlite3_errmsg(connection_.get());
        if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) throw Damaged(why);
        throw std::runtime_error(why);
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

    HeldFile file_;  // closed last: closing any descriptor of the file would drop SQLite's own locks
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
};

ProfileFile::ProfileFile(fs::path path) : path_(fs::absolute(path)) {
    try {
        std::error_code toldByOpen;
        fs::create_directories(path_.parent_path(), toldByOpen);
        try {
            Open();
        } catch (const Damaged& damage) {
            MoveAside();
            LogWarning(fmt::format("The profile {} is damaged ({}). It was moved to {}, and a new one begun.",
                                   path_.string(), damage.what(), movedAside_->string()));
            Open();
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("cannot open the profile {}: {}", path_.string(), error.what()));
    }
}

ProfileFile::~ProfileFile() = default;

void ProfileFile::Open() {
    database_ = std::make_unique<Database>(path_);
    for (auto& [key, value] : database_->Load()) Set(key, std::move(value));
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
    if (changed_.empty()) return;
    try {
        database_->Store(changed_, values());
        changed_.clear();
        failing_ = false;
    } catch (const std::runtime_error& error) {
        if (!failing_) LogWarning(fmt::format("Cannot save the profile, and will keep trying: {}", error.what()));
        failing_ = true;
    }
}

void ProfileFile::Flush() {
    Commit();
    try {
        database_->SyncToDisk();
    } catch (const std::runtime_error& error) {
        LogWarning(fmt::format("Cannot flush the profile to disk: {}", error.what()));
    }
}

}  // namespace platform
