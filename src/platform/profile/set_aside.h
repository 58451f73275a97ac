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

// Moves the file at `path` and its journals together to the first name `PATH.damaged`, `PATH.damaged2` … where none of
// their parts is, or finishes a move to `to` that was cut short. Nothing is moved over another file. While the journals
// move, the file stays where it was, so that the lock on it keeps other copies of the game out; a mark of the move
// lies beside them until the file itself has followed, so that a kill at any moment leaves the parts for the next
// start to bring together. Throws Failure where a move is refused.
SetAside MoveAside(const std::filesystem::path& path, std::optional<std::filesystem::path> to = std::nullopt);

// The name that a move of the file at `path` was going to, where one was cut short.
std::optional<std::filesystem::path> UnfinishedMove(const std::filesystem::path& path);

}  // namespace platform::profile
