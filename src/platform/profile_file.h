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
    // A file that is damaged, or is no profile, is moved aside and a new one begun. Throws std::runtime_error, and
    // leaves the file alone, if it cannot be written or another running copy holds it.
    explicit ProfileFile(std::filesystem::path path);
    ~ProfileFile() override;

    // A write that fails is logged, and tried again by the next call.
    void Commit() override;
    void Flush() override;

    // Where the damaged file went, if there was one.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    class Database;

    void OnChanged(std::string_view key) override { changed_.emplace(key); }
    void Open();
    void MoveAside();

    std::filesystem::path path_;
    std::unique_ptr<Database> database_;
    std::set<std::string> changed_;
    std::optional<std::filesystem::path> movedAside_;
    bool failing_ = false;
};

}  // namespace platform
