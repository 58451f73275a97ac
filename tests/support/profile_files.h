#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/log.h"
#include "platform/preferences.h"

// The warnings that the game logs while it lives, in place of the console's.
class WarningsHeard {
public:
    WarningsHeard()
        : console_(platform::SetLogSink([this](platform::Severity severity, std::string_view line) {
              if (severity == platform::Severity::Warning) lines.emplace_back(line);
          })) {}
    ~WarningsHeard() { platform::SetLogSink(console_); }
    WarningsHeard(const WarningsHeard&) = delete;

    std::vector<std::string> lines;

private:
    platform::LogSink console_;
};

// The values one to a line, as a process can hand them to another.
inline std::string Listed(const platform::Preferences::Values& values) {
    std::string list;
    for (const auto& [key, value] : values) {
        list += key + '=';
        std::visit([&](const auto& held) { list += (std::ostringstream() << held).str(); }, value);
        list += '\n';
    }
    return list;
}

// Marks a file or folder so that the file system refuses every change to it, even root's, as `chattr +i` does; or
// lifts the mark. False where the file system keeps no such marks.
inline bool MarkUnchangeable(const std::filesystem::path& part, bool marked) {
    const int descriptor = open(part.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = marked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    if (descriptor >= 0) close(descriptor);
    return done;
}

// Another program points the table's root at its index, and the index's at the table: damage that the next commit
// meets. Gives SQLite's result.
inline int SwapTheRoots(const std::filesystem::path& profile) {
    sqlite3* other = nullptr;
    sqlite3_open(profile.c_str(), &other);
    const int result = sqlite3_exec(other,
                                    "PRAGMA writable_schema = ON;"
                                    "UPDATE sqlite_schema SET rootpage = CASE type WHEN 'table' THEN 3 ELSE 2 END;"
                                    "PRAGMA schema_version = 1000",
                                    nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return result;
}
