#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using UtcSeconds = std::int64_t;  // since 1970-01-01T00:00:00

// A stamp is a moment as the profile keeps it: "2026-03-14T09:26:53", in UTC.
std::string FormatStamp(UtcSeconds moment);
std::optional<UtcSeconds> ParseStamp(std::string_view stamp);

// The date and time of day. The player can set it back, so differences may be negative.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual UtcSeconds Now() const = 0;

    std::string Stamp() const { return FormatStamp(Now()); }
    // Saturates; 0 for a stamp that is empty or cannot be read.
    int SecondsSince(std::string_view stamp) const;
    int DayOfMonth() const;  // 1 to 31, in UTC
};

}  // namespace platform
