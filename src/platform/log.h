#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class Severity {
    Info,     // the running commentary; shown only on request
    Warning,  // the machine let us down, and the game copes
    Error,    // a fault in the game or its data; fails a playtest
};

using LogSink = std::function<void(Severity, std::string_view)>;

void Log(Severity severity, std::string_view message);
inline void LogInfo(std::string_view message) { Log(Severity::Info, message); }
inline void LogWarning(std::string_view message) { Log(Severity::Warning, message); }
inline void LogError(std::string_view message) { Log(Severity::Error, message); }

// Sends the log elsewhere and returns the sink it replaces. The first sink is WriteToConsole.
LogSink SetLogSink(LogSink sink);

// Writes to standard error; Info lines and repeated errors only while VOIDLARK_VERBOSE is set in the environment.
void WriteToConsole(Severity severity, std::string_view message);

}  // namespace platform
