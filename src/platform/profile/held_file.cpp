/*
 * Opens the profile, or makes it, and keeps an exclusive flock on it until the object is
 * destroyed. The lock belongs to the open file and not to its name, so the constructor starts over
 * until the path names what it locked. The later checks use the same descriptor, and so speak of
 * the held file even if the path has since gone to another.
 */
#include "platform/profile/held_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/profile/faults.h"

namespace platform::profile {
namespace {

// The comparison takes in the closing zero, which is the sixteenth byte of SQLite's signature.
constexpr char kSqliteSignature[] = "SQLite format 3";
constexpr int kMostAttempts = 100;

}  // namespace

HeldFile::HeldFile(const std::filesystem::path& path) {
    for (int attempt = 1;; ++attempt) {
        // O_EXCL makes success proof that this call made the file; EEXIST leads to a plain open
        // instead. O_CLOEXEC keeps a program started from the game from inheriting the descriptor,
        // and the lock with it.
        descriptor_ = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        created_ = descriptor_ >= 0;
        if (!created_ && errno == EEXIST) descriptor_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (descriptor_ < 0) FailToOpen(path, errno);
        struct stat status;
        const bool regular = fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
        const bool held = regular && flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
        // The file may be renamed between the open and the lock, so the name is compared only once
        // the lock is held.
        if (held && IsAt(path)) return;
        // Closed by hand before any throw, since no destructor runs for an object whose
        // constructor fails.
        close(descriptor_);
        if (!regular) throw std::runtime_error("it is not a file. Choose a file with --profile.");
        if (!held) throw Failure(SaveFault::inUse, "another running copy of the game holds it");
        if (attempt == kMostAttempts) throw Failure(SaveFault::inUse, "another program keeps replacing it");
    }
}

HeldFile::~HeldFile() { close(descriptor_); }

bool HeldFile::IsAt(const std::filesystem::path& path) const {
    struct stat held, named;
    return fstat(descriptor_, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void HeldFile::RequireSoundHeader() const {
    unsigned char header[100] = {};
    const ssize_t length = pread(descriptor_, header, sizeof header, 0);
    if (length == 0) return;
    if (length != sizeof header || std::memcmp(header, kSqliteSignature, sizeof kSqliteSignature) != 0)
        throw Damaged("it is no database");
    // Bytes 18 and 19 are the format's write and read versions: 1 for a rollback journal, 2 for
    // WAL.
    const auto knownVersion = [&](int at) { return header[at] == 1 || header[at] == 2; };
    // The text's encoding is 0 in a database that has had no table yet, as a start cut short may leave one.
    const bool utf8 = header[56] == 0 && header[57] == 0 && header[58] == 0 && header[59] <= 1;
    if (!knownVersion(18) || !knownVersion(19) || !utf8) throw Damaged("its header is damaged");
}

}  // namespace platform::profile
