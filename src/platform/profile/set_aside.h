#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

// A damaged file, moved aside with the journals that belong to it, and may be what a repair needs.
struct SetAside {
    std::filesystem::path name;                // of the file itself
    std::vector<std::filesystem::path> parts;  // each name given to one of its files, the file itself last
    std::string Listed() const;                // "NAME" or "NAME (and NAME-wal, NAME-shm)"
};

// The first name `PATH.damaged`, `PATH.damaged2` … past the one numbered `after`, where none of the parts of the file
// at `path` is, taken for a move aside with a mark beside it (`NAME-moving`), which stays until the file itself has
// followed. The mark records the file that it is for, by its size and the bytes at its start, and the damage found in
// it. So a kill at any moment leaves the parts for the next start to bring together, and a move that is refused is
// tried again to the same name. Throws Failure where the mark cannot be made.
std::filesystem::path TakeNameAside(const std::filesystem::path& path, std::string_view damage, int after = 0);

// Moves the journals of the file at `path`, then the file itself, to the name that TakeNameAside took, and removes the
// mark. While the journals move, the file stays where it was, so that the lock on it keeps other copies of the game
// out. Nothing is moved over another file: a part that is there already under both names (as a power cut can leave a
// rename) lets go of the name at `path`, and where another file has the name, the journals that had moved there and
// what is left at `path` go on to the next free name, which `to` then holds. Throws Failure where a move is refused.
SetAside MoveAside(const std::filesystem::path& path, std::filesystem::path& to, std::string_view damage);

// The journals that lay beside the file at `path` when it was found. Those that opening it has made since hold nothing
// of the player's, and are removed before it is set aside, so that it lies aside as it was found, and the warning
// names only what was there.
class JournalsFound {
public:
    explicit JournalsFound(const std::filesystem::path& path);
    void RemoveTheOthers() const;

private:
    std::string path_;
    std::vector<std::string> found_;
};

// A move aside that a kill, a refusal or a power cut cut short.
struct CutMove {
    std::filesystem::path name;  // taken for it
    std::string damage;          // found in the file
    bool done = false;           // only the mark was left, and is removed: the file lies under `name` already
};

// Looks at each mark beside the file at `path`, whatever its number, and gives the move that is still to be finished
// there, where one of them is for that very file, or a move whose file lies aside already. Any other mark (one whose
// file is nowhere there, one that the game did not write, a folder, a link) is removed, or moved aside where it holds
// something, with a line in the log; so is a mark of a move that is done. Never throws.
std::optional<CutMove> UnfinishedMove(const std::filesystem::path& path);

}  // namespace platform::profile
