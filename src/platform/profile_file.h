#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "platform/preferences.h"

namespace platform {

// Preferences kept in an SQLite file, which this process holds for itself. Reads come from memory.
class ProfileFile final : public Preferences {
public:
    // A file that is damaged, or is no profile, is moved aside and a new one begun. Throws std::runtime_error, with
    // what the player can do about it, and leaves the file alone, if it cannot be written or another copy holds it.
    explicit ProfileFile(std::filesystem::path path);
    ~ProfileFile() override;

    // A write that fails keeps the changes in memory, and the next call tries them again. A file found damaged is
    // moved aside, and all that the game holds goes into a new one.
    void Commit() override;
    void Flush() override;

    SaveFault saveFault() const override { return fault_ != SaveFault::none ? fault_ : foldFault_; }
    bool begunAnew() const override { return begunAnew_; }
    int renewals() const override { return renewals_; }

    // Where the last damaged file went, if there was one.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    class Database;

    void OnChanged(std::string_view key) override { changed_.emplace(key); }
    void Open();
    std::unique_ptr<Database> MoveAside();
    void Renew(std::string_view why);
    void Fail(SaveFault fault, std::string_view why);
    void HearFromTheFolds();
    // Sets what keeps the commits and the folds of the log from their work, and logs when saving stops or works again.
    void Tell(SaveFault commits, SaveFault folds, std::string_view why = {});

    std::filesystem::path path_;
    std::unique_ptr<Database> database_;  // none after a renewal that could not make its new file yet
    std::set<std::string> changed_;
    std::optional<std::filesystem::path> movedAside_;
    SaveFault fault_ = SaveFault::none;      // of the commits
    SaveFault foldFault_ = SaveFault::none;  // of the folds, which another thread makes
    bool begunAnew_ = false;
    int renewals_ = 0;
};

}  // namespace platform
