/*
 * Converts between UTC seconds and text stamps, and builds the clock's derived readings on Now()
 * and those conversions.
 */
#include "platform/wall_clock.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

// A std::tm counts its years from 1900 and its months from 0, so both are shifted on the way in
// and out.
constexpr int kFirstTmYear = 1900;

std::tm CalendarTime(UtcSeconds moment) {
    const std::time_t time = moment;
    std::tm calendar{};
    gmtime_r(&time, &calendar);
    return calendar;
}

}  // namespace

std::string FormatStamp(UtcSeconds moment) {
    const std::tm t = CalendarTime(moment);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.tm_year + kFirstTmYear, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

std::optional<UtcSeconds> ParseStamp(std::string_view stamp) {
    std::tm t{};
    // The copy into a std::string supplies the terminating null that sscanf needs and a
    // string_view may lack.
    if (std::sscanf(std::string(stamp).c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec) != 6) {
        return std::nullopt;
    }
    t.tm_year -= kFirstTmYear;
    t.tm_mon -= 1;
    const UtcSeconds moment = timegm(&t);
    // The round trip rejects trailing text and dates like 30 February, which timegm would carry over.
    if (FormatStamp(moment) != stamp) return std::nullopt;
    return moment;
}

int WallClock::SecondsSince(std::string_view stamp) const {
    const auto then = ParseStamp(stamp);
    // The difference is clamped in 64 bits before the cast, so a stamp centuries old gives INT_MAX
    // instead of wrapping.
    return then ? static_cast<int>(std::clamp<UtcSeconds>(Now() - *then, -INT_MAX, INT_MAX)) : 0;
}

int WallClock::DayOfMonth() const { return CalendarTime(Now()).tm_mday; }

}  // namespace platform
