#pragma once

#include <filesystem>

namespace platform::profile {

// An open file with an advisory lock, which the kernel drops however the process ends. Once it is held, the path names
// it: another copy of the game that moved a damaged file aside while this one waited leaves it to open the new file.
class HeldFile {
public:
    // Throws Failure where another copy holds it or it cannot be opened, and std::runtime_error where it is no file.
    explicit HeldFile(const std::filesystem::path& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool created() const { return created_; }

    // Whether the path names this very file.
    bool IsAt(const std::filesystem::path& path) const;

    // Empty, or the start of a database in the one form that this game writes; throws Damaged if not.
    void RequireSoundHeader() const;

private:
    int descriptor_ = -1;
    bool created_ = false;
};

}  // namespace platform::profile
