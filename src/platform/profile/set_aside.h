#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::profile {

// A damaged file, moved aside with the journals that belong to it, and may be what a repair needs.
struct SetAside {
    std::filesystem::path name;                // of the file itself
    std::vector<std::filesystem::path> parts;  // each name given to one of its files, the file itself last
    std::string Listed() const;                // "NAME" or "NAME (and NAME-wal, NAME-shm)"
};

// The first name `PATH.damaged`, `PATH.damaged2` … where none of the parts of the file at `path` is, taken for a move
// aside with a mark beside it (`NAME-moving`), which stays until the file itself has followed. So a kill at any moment
// leaves the parts for the next start to bring together, and a move that is refused is tried again to the same name.
// Throws Failure where the mark cannot be made.
std::filesystem::path TakeNameAside(const std::filesystem::path& path);

// Moves the journals of the file at `path`, then the file itself, to the name that TakeNameAside took, where they are
// not yet, and removes the mark. While the journals move, the file stays where it was, so that the lock on it keeps
// other copies of the game out. Nothing is moved over another file. Throws Failure where a move is refused.
SetAside MoveAside(const std::filesystem::path& path, const std::filesystem::path& to);

// The name that a move of the file at `path` was going to, where one was cut short.
std::optional<std::filesystem::path> UnfinishedMove(const std::filesystem::path& path);

}  // namespace platform::profile
