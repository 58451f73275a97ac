#include "platform/profile/set_aside.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/profile/faults.h"

namespace platform::profile {
namespace fs = std::filesystem;
namespace {

constexpr char kMark[] = "-moving";
// In the order in which they move: the file itself last.
constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

bool There(const std::string& name) {
    std::error_code unknown;
    return fs::exists(fs::symlink_status(name, unknown));
}

bool AnyPartThere(const std::string& name) {
    return There(name) || There(name + kMark) ||
           std::ranges::any_of(kJournals, [&](const char* journal) { return There(name + journal); });
}

std::string Aside(const fs::path& path, int number) {
    return number == 1 ? path.string() + ".damaged" : fmt::format("{}.damaged{}", path.string(), number);
}

[[noreturn]] void Refused(int error, const std::string& what) {
    const SaveFault fault = FaultOf(0, error);
    throw Failure(fault, fmt::format("{} ({}: {})", Reason(fault), what, std::strerror(error)));
}

// Moves `from` to `to` where nothing is yet, and gives the system's error, or 0.
int MoveToFreeName(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // A file system that cannot promise it: the name was seen free while the game held the file.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void Move(const std::string& from, const std::string& to, std::vector<fs::path>& parts) {
    if (!There(from) || There(to)) return;  // moved before a kill, or never there
    if (const int error = MoveToFreeName(from, to))
        Refused(error, fmt::format("{} could not be moved to {}", from, to));
    parts.emplace_back(to);
}

}  // namespace

std::string SetAside::Listed() const {
    std::string others;
    for (const fs::path& part : parts) {
        if (part == name) continue;
        others += fmt::format("{}{}", others.empty() ? "" : ", ", part.filename().string());
    }
    return others.empty() ? name.string() : fmt::format("{} (and {})", name.string(), others);
}

fs::path TakeNameAside(const fs::path& path) {
    int number = 1;
    while (AnyPartThere(Aside(path, number))) ++number;
    const std::string name = Aside(path, number), mark = name + kMark;
    const int made = open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made < 0) Refused(errno, fmt::format("{} could not be made", mark));
    close(made);
    return name;
}

SetAside MoveAside(const fs::path& path, const fs::path& to) {
    const std::string from = path.string(), target = to.string();
    SetAside aside{to, {}};
    for (const char* journal : kJournals) Move(from + journal, target + journal, aside.parts);
    Move(from, target, aside.parts);
    if (std::remove((target + kMark).c_str()) != 0 && errno != ENOENT)
        Refused(errno, fmt::format("{} could not be removed", target + kMark));
    return aside;
}

std::optional<fs::path> UnfinishedMove(const fs::path& path) {
    for (int number = 1;; ++number) {
        const std::string name = Aside(path, number);
        if (There(name + kMark)) return name;
        if (!AnyPartThere(name)) return std::nullopt;
    }
}

}  // namespace platform::profile
