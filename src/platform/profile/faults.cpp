/*
 * Sorts SQLite's results and the system's errors into the few faults that a player can act on, and
 * words them. FaultOf does the sorting, and Reason and StartAdvice put its answer into words;
 * WhyNotOpened and FaultOfChanging look at the file system first, where the error alone would
 * mislead. The two functions that fail end in a throw: a plain std::runtime_error with its own
 * advice where the path itself is wrong, a Failure with its fault otherwise. Nothing is remembered
 * between calls, so an answer tells how the disk stands at the moment of asking.
 */
#include "platform/profile/faults.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::profile {
namespace fs = std::filesystem;

// The first test that matches wins, so the order counts: SQLITE_FULL with EFBIG is sizeLimit, not
// diskFull, and SQLITE_CANTOPEN with EMFILE is tooManyFiles. SQLITE_CANTOPEN with 0 matches
// nothing and ends as diskError. The result must be a primary code, since an extended one such as
// SQLITE_BUSY_SNAPSHOT equals none of these.
SaveFault FaultOf(int result, int systemError) {
    if (systemError == EFBIG) return SaveFault::sizeLimit;
    if (result == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) return SaveFault::diskFull;
    if (systemError == EMFILE || systemError == ENFILE) return SaveFault::tooManyFiles;
    // which the file system gives for a file or folder marked immutable or append-only, even to root
    if (systemError == EPERM) return SaveFault::refused;
    if (result == SQLITE_READONLY || result == SQLITE_PERM || result == SQLITE_AUTH || systemError == EACCES ||
        systemError == EROFS)
        return SaveFault::notAllowed;
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED) return SaveFault::inUse;
    return SaveFault::diskError;
}

// Gives a clause without capital or full stop, since callers build it into a longer sentence;
// StartAdvice gives whole sentences.
std::string_view Reason(SaveFault fault) {
    switch (fault) {
        case SaveFault::diskFull: return "the disk is full";
        case SaveFault::sizeLimit:
            return "the system limits the size of the files that the game may write, and it has reached that limit";
        case SaveFault::tooManyFiles: return "the system lets the game open no more files";
        case SaveFault::notAllowed: return "the game may not write to it, or make files beside it";
        case SaveFault::refused:
            return "the file system refuses every change to it or to its folder, whoever asks (it may be marked "
                   "immutable)";
        case SaveFault::inUse: return "another program is using it";
        default: return "the disk reports an error";
    }
}

std::string_view StartAdvice(SaveFault fault) {
    switch (fault) {
        case SaveFault::diskFull: return "Free some space, then start the game again.";
        case SaveFault::sizeLimit:
            return "Raise the limit (ulimit -f, where the game is started), then start the game again.";
        case SaveFault::tooManyFiles:
            return "Close some programs, or raise the limit on open files (ulimit -n, where the game is started), "
                   "then start the game again.";
        case SaveFault::notAllowed: return "Allow that, or choose another file with --profile.";
        case SaveFault::refused:
            return "Lift the mark (chattr -i, as the owner of the file or root), or choose another file with "
                   "--profile.";
        case SaveFault::inUse: return "Close it, then start the game again.";
        default: return "Check the disk, or choose another file with --profile.";
    }
}

namespace {

// False also where the mark cannot be read: the entry is missing, is a link, may not be opened, or
// lies on a file system without such flags. O_NONBLOCK keeps the open from waiting on a pipe.
bool MarkedUnchangeable(const fs::path& part) {
    const int descriptor = open(part.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return false;
    int flags = 0;
    const bool got = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    close(descriptor);
    return got && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

}  // namespace

// An error that already says something passes through unchanged; only ENOENT and 0 are looked
// into.
int WhyNotOpened(const fs::path& file, int reported) {
    if (reported != ENOENT && reported != 0) return reported;
    const fs::path folder = file.parent_path();
    // The marks come before access(), which is asked about the folder alone and so would miss a
    // marked journal.
    if (MarkedUnchangeable(folder) || MarkedUnchangeable(file.string() + "-wal") ||
        MarkedUnchangeable(file.string() + "-shm"))
        return EPERM;
    // With ENOENT reported and a folder that may not be written, this gives EACCES, which FaultOf
    // turns into notAllowed; ENOENT itself would have come out as diskError.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return errno;
    return reported;
}

SaveFault FaultOfChanging(const fs::path& entry, int systemError) {
    if (systemError == EPERM && !MarkedUnchangeable(entry) && !MarkedUnchangeable(entry.parent_path()))
        return SaveFault::notAllowed;
    // The 0 is SQLITE_OK, so the system's error alone decides.
    return FaultOf(0, systemError);
}

namespace {

// The first folder on the way to `folder` that is missing or no folder, so that a start that cannot make it can name
// what stands in the way.
fs::path FirstObstacle(const fs::path& folder) {
    fs::path reached;
    for (const fs::path& part : folder) {
        reached /= part;
        std::error_code error;
        // This follows links: a link to a folder is passed, while one that leads nowhere stops the
        // walk. For a/b/c with b missing, the answer is a/b. A part that cannot be looked at
        // counts as an obstacle too.
        if (!fs::is_directory(reached, error)) return reached;
    }
    return folder;
}

}  // namespace

void FailToMakeFolder(const fs::path& folder, std::error_code made) {
    const fs::path obstacle = FirstObstacle(folder);
    std::error_code error;
    // The link itself is looked at, not its target; otherwise a link that leads nowhere would seem
    // to be missing altogether. What cannot be looked at is neither a link nor existing here, and
    // is left to the error in `made`.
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
    // SQLITE_CANTOPEN matches no test in FaultOf, so it leaves the choice to the system's error.
    const SaveFault fault = FaultOf(SQLITE_CANTOPEN, made.value());
    if (fault == SaveFault::notAllowed) {
        throw Failure(fault,
                      fmt::format("the game may not make the folder {} ({})", obstacle.string(), made.message()));
    }
    throw Failure(
        fault, fmt::format("the folder {} cannot be made: {} ({})", obstacle.string(), Reason(fault), made.message()));
}

void FailToOpen(const fs::path& path, int error) {
    std::error_code ignored;
    switch (error) {
        case EISDIR:
            throw std::runtime_error(fmt::format("it is a folder, not a file. Name a file with --profile, such as {}.",
                                                 (path / "profile.db").string()));
        case ENOENT:
            // ENOENT for a name that is there as a link means that its target is missing. Without
            // a link, the error goes on to the general words below.
            if (fs::is_symlink(fs::symlink_status(path, ignored))) {
                throw std::runtime_error(fmt::format(
                    "it is a link to {}, where there is no file. Put the profile back there, remove the link, or "
                    "choose another file with --profile.",
                    fs::read_symlink(path, ignored).string()));
            }
            break;
        // Some part of the way is no folder, and the walk in FailToMakeFolder finds which. That
        // call never returns, so this case does not run on into the next.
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

}  // namespace platform::profile
