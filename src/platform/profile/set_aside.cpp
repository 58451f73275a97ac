#include "platform/profile/set_aside.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <ranges>
#include <variant>

#include "platform/log.h"
#include "platform/profile/faults.h"

namespace platform::profile {
namespace fs = std::filesystem;
namespace {

constexpr char kMark[] = "-moving";
// In the order in which they move: the file itself last.
constexpr const char* kParts[] = {"-wal", "-shm", "-journal", ""};
// A mark records a digest of this much of its file. It is all of any profile of the game's, whose pages would
// otherwise share their first bytes, header and all, with another of the same size; a larger file is no profile, and
// is read no further, so that a start or a frame never reads a large file through.
constexpr std::size_t kDigested = 1 << 20;
constexpr std::size_t kLongestMark = 4096;
constexpr char kNoDamageTold[] = "a move of it aside was cut short";

bool There(const std::string& name) {
    struct stat status;
    return lstat(name.c_str(), &status) == 0;
}

bool AnyPartThere(const std::string& name) {
    return There(name + kMark) || std::ranges::any_of(kParts, [&](const char* part) { return There(name + part); });
}

std::string Aside(const fs::path& path, int number) {
    return number == 1 ? path.string() + ".damaged" : fmt::format("{}.damaged{}", path.string(), number);
}

// The number of a name that Aside gives, or 0.
int NumberOf(const fs::path& path, const std::string& name) {
    const std::string stem = path.string() + ".damaged";
    if (!name.starts_with(stem)) return 0;
    const std::string_view digits = std::string_view(name).substr(stem.size());
    if (digits.empty()) return 1;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() && digits[0] != '0' && number >= 2 ? number : 0;
}

[[noreturn]] void Refused(int error, const fs::path& entry, const std::string& what) {
    const SaveFault fault = FaultOfChanging(entry, error);
    throw Failure(fault, fmt::format("{} ({}: {})", Reason(fault), what, std::strerror(error)));
}

// What a mark says of its file: its size, and a digest (64-bit FNV-1a) of its first bytes.
struct Print {
    std::uint64_t size = 0, digest = 0;
    bool operator==(const Print&) const = default;
};

// Of the file that `name` leads to, or none where it is no file that can be read.
std::optional<Print> PrintOf(const std::string& name, int& error) {
    const int file = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    if (file < 0 || fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = file < 0 ? errno : EINVAL;
        if (file >= 0) close(file);
        return std::nullopt;
    }
    Print print{static_cast<std::uint64_t>(status.st_size), 14695981039346656037ull};
    char block[16384];
    std::size_t read = 0;
    while (read < kDigested) {
        const ssize_t length = pread(file, block, std::min(sizeof block, kDigested - read), read);
        if (length < 0 && errno == EINTR) continue;
        if (length <= 0) break;
        for (ssize_t at = 0; at < length; ++at)
            print.digest = (print.digest ^ static_cast<unsigned char>(block[at])) * 1099511628211ull;
        read += length;
    }
    close(file);
    return print;
}

std::optional<Print> PrintOf(const std::string& name) {
    int ignored = 0;
    return PrintOf(name, ignored);
}

// A mark's first line is its file, and its second the damage found.
std::string Written(const Print& print, std::string_view damage) {
    std::string told(damage.empty() ? kNoDamageTold : damage);
    std::ranges::replace(told, '\n', ' ');
    return fmt::format("file {} {:016x}\ndamage {}\n", print.size, print.digest, told);
}

struct Mark {
    Print print;
    std::string damage;
};

std::optional<Mark> Read(std::string_view text) {
    Mark mark;
    char digest[17] = {};
    int used = 0;
    if (text.find('\n') == std::string_view::npos) return std::nullopt;
    const std::string first(text.substr(0, text.find('\n')));
    if (std::sscanf(first.c_str(), "file %" SCNu64 " %16[0-9a-f]%n", &mark.print.size, digest, &used) != 2 ||
        used != std::ssize(first) || std::strlen(digest) != 16)
        return std::nullopt;
    mark.print.digest = std::strtoull(digest, nullptr, 16);
    if (mark.print.size == 0) return std::nullopt;  // an empty file is never damaged
    constexpr std::string_view kDamage = "damage ";
    const std::string_view rest = text.substr(first.size() + 1);
    if (!rest.starts_with(kDamage) || !rest.ends_with('\n') || rest.find('\n') != rest.size() - 1) return std::nullopt;
    mark.damage = rest.substr(kDamage.size(), rest.size() - kDamage.size() - 1);
    return mark;
}

// Makes the mark whole before any part moves; a kill while it is written leaves one that records nothing, beside
// parts that have not moved.
void MakeMark(const std::string& mark, const std::string& text) {
    const int made = open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made < 0) Refused(errno, mark, fmt::format("{} could not be made", mark));
    const ssize_t written = write(made, text.data(), text.size());
    const int error = written < 0 ? errno : ENOSPC;
    close(made);
    if (written == std::ssize(text)) return;
    unlink(mark.c_str());
    Refused(error, mark, fmt::format("{} could not be written", mark));
}

void RemoveMark(const std::string& mark) {
    if (std::remove(mark.c_str()) != 0 && errno != ENOENT)
        Refused(errno, mark, fmt::format("{} could not be removed", mark));
}

bool SameFile(const std::string& one, const std::string& other) {
    struct stat first, second;
    return lstat(one.c_str(), &first) == 0 && lstat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Moves `from` to `to` where nothing is yet, and gives the system's error, or 0.
int MoveToFreeName(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // A file system that cannot promise it: the name was seen free while the game held the file.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// What stands at the name of a mark that is for no file there, and how it is cleared away.
struct Stray {
    std::string what;
    bool holdsSomething = false;  // and is moved aside, not removed
};

// Where a mark is for no file there: removes it, or moves it aside where it may hold something of someone's.
void ClearAway(const std::string& mark, const Stray& stray) {
    if (!stray.holdsSomething) {
        struct stat status;
        const bool folder = lstat(mark.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        if ((folder ? rmdir(mark.c_str()) : unlink(mark.c_str())) == 0 || errno == ENOENT) {
            LogWarning(fmt::format("{} marks no move aside of the profile ({}), and was removed.", mark, stray.what));
            return;
        }
        if (!folder || (errno != ENOTEMPTY && errno != EEXIST)) {
            LogWarning(fmt::format("{} marks no move aside of the profile ({}), and could not be removed: {}.", mark,
                                   stray.what, std::strerror(errno)));
            return;
        }
        // something was put in it meanwhile
    }
    std::string to = mark + ".stray";
    for (int number = 2; There(to); ++number) to = fmt::format("{}.stray{}", mark, number);
    if (const int error = MoveToFreeName(mark, to)) {
        LogWarning(fmt::format("{} marks no move aside of the profile ({}), and could not be moved aside: {}.", mark,
                               stray.what, std::strerror(error)));
    } else {
        LogWarning(
            fmt::format("{} marks no move aside of the profile ({}), and was moved to {}.", mark, stray.what, to));
    }
}

// The mark at `name`, where it is one that the game wrote; otherwise what else stands there.
std::variant<Mark, Stray> Look(const std::string& name) {
    struct stat status;
    if (lstat(name.c_str(), &status) != 0) return Stray{std::strerror(errno)};
    if (S_ISLNK(status.st_mode)) return Stray{"it is a link"};
    if (S_ISDIR(status.st_mode)) {
        std::error_code unknown;
        const bool empty = fs::is_empty(name, unknown) && !unknown;
        return Stray{empty ? "it is an empty folder" : "it is a folder", !empty};
    }
    if (!S_ISREG(status.st_mode)) return Stray{"it is no file"};
    if (status.st_size == 0) return Stray{"it records nothing"};
    const int file = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return Stray{fmt::format("it cannot be read: {}", std::strerror(errno)), true};
    char text[kLongestMark];
    const ssize_t length = read(file, text, sizeof text);
    close(file);
    if (length > 0 && length < std::ssize(text)) {
        if (std::optional<Mark> mark = Read(std::string_view(text, length))) return std::move(*mark);
    }
    return Stray{"the game did not write it", true};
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

JournalsFound::JournalsFound(const fs::path& path) : path_(path.string()) {
    for (const char* part : kParts) {
        if (*part != 0 && There(path_ + part)) found_.emplace_back(part);
    }
}

void JournalsFound::RemoveTheOthers() const {
    for (const char* part : kParts) {
        const std::string journal = path_ + part;
        if (*part != 0 && std::ranges::find(found_, part) == found_.end() && There(journal)) unlink(journal.c_str());
    }
}

namespace {

// The journals that a move of the file at the path took to `from` before it went on to the name `to`, where another
// file had the name `from`: they follow the file, so that its parts lie under one name. Gives the names they took.
std::vector<fs::path> BringJournals(const std::string& from, const std::string& to) {
    std::vector<fs::path> brought;
    for (const char* part : kParts) {
        if (*part == 0 || !There(from + part) || There(to + part)) continue;
        if (const int error = MoveToFreeName(from + part, to + part))
            Refused(error, from + part, fmt::format("{} could not be moved to {}", from + part, to + part));
        brought.emplace_back(to + part);
    }
    return brought;
}

}  // namespace

fs::path TakeNameAside(const fs::path& path, std::string_view damage, int after) {
    int error = 0;
    const std::optional<Print> print = PrintOf(path.string(), error);
    if (!print) Refused(error, path, fmt::format("{} could not be read", path.string()));
    int number = after + 1;
    while (AnyPartThere(Aside(path, number))) ++number;
    const std::string name = Aside(path, number);
    MakeMark(name + kMark, Written(*print, damage));
    return name;
}

SetAside MoveAside(const fs::path& path, fs::path& to, std::string_view damage) {
    const std::string from = path.string();
    std::vector<fs::path> brought;
    // Where another file has the name of a part still to move, all that is still at the path goes on to the next free
    // name together.
    if (std::ranges::any_of(kParts, [&](const char* part) {
            return There(from + part) && There(to.string() + part) && !SameFile(from + part, to.string() + part);
        })) {
        const std::string before = to.string();
        to = TakeNameAside(path, damage, NumberOf(path, before));
        brought = BringJournals(before, to.string());
        RemoveMark(before + kMark);
    }
    SetAside aside{to, std::move(brought)};
    for (const char* part : kParts) {
        const std::string source = from + part, target = to.string() + part;
        if (!There(source)) continue;  // moved before a kill, or never there
        if (SameFile(source, target)) {
            // kept under both names, as a power cut may leave a rename
            if (unlink(source.c_str()) != 0 && errno != ENOENT)
                Refused(errno, source, fmt::format("{} could not be removed", source));
        } else if (const int error = MoveToFreeName(source, target)) {
            Refused(error, source, fmt::format("{} could not be moved to {}", source, target));
        }
        aside.parts.emplace_back(target);
    }
    RemoveMark(to.string() + kMark);
    return aside;
}

std::optional<CutMove> UnfinishedMove(const fs::path& path) {
    // Whatever their numbers, since earlier files set aside may have been removed meanwhile; the last first.
    std::map<int, std::string, std::greater<>> marks;
    std::error_code unknown;
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), unknown)) {
        const std::string name = entry.path().string();
        if (!name.ends_with(kMark)) continue;
        const std::string aside = name.substr(0, name.size() - std::strlen(kMark));
        if (const int number = NumberOf(path, aside)) marks.emplace(number, aside);
    }
    std::optional<std::optional<Print>> read;
    const auto atThePath = [&] { return read ? *read : *(read = PrintOf(path.string())); };
    std::optional<CutMove> toFinish, done;
    for (const std::string& name : marks | std::views::values) {
        const std::string mark = name + kMark;
        if (!There(mark)) continue;  // another copy of the game finished its move meanwhile
        std::variant<Mark, Stray> looked = Look(mark);
        if (Stray* stray = std::get_if<Stray>(&looked)) {
            if (SameFile(mark, path.string())) *stray = {"it is another name of the profile itself"};
            ClearAway(mark, *stray);
            continue;
        }
        const Mark& made = std::get<Mark>(looked);
        if (atThePath() == made.print) {
            // The file is still to move: the mark with the highest number is the last that its move took.
            if (!toFinish) {
                toFinish = CutMove{name, made.damage, false};
            } else {
                // a move that went on past another file, and was cut short as it brought the journals along
                BringJournals(name, toFinish->name.string());
                ClearAway(mark, {fmt::format("the move of its file goes on to {}", toFinish->name.string())});
            }
        } else if (PrintOf(name) == made.print) {
            // The file lies aside already, and the mark was all that was left of the move.
            try {
                RemoveMark(mark);
            } catch (const Failure& failure) {
                LogWarning(fmt::format("{} is left by a move aside that is done: {}.", mark, failure.what()));
            }
            if (!done) done = CutMove{name, made.damage, true};
        } else {
            ClearAway(mark, {"the file that it was made for is not there"});
        }
    }
    return toFinish ? toFinish : done;
}

}  // namespace platform::profile
