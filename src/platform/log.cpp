/*
 * Passes each message to one replaceable sink, which at first writes to the console. The sink
 * decides what is shown; Log itself filters nothing.
 */
#include "platform/log.h"

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <utility>

namespace platform {
namespace {

LogSink& Sink() {
    // Made on first use, so logging works even while other files' globals are being set up.
    static LogSink sink = WriteToConsole;
    return sink;
}

}  // namespace

void Log(Severity severity, std::string_view message) { Sink()(severity, message); }

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

void WriteToConsole(Severity severity, std::string_view message) {
    static const bool verbose = std::getenv("VOIDLARK_VERBOSE") != nullptr;
    if (severity == Severity::Info && !verbose) return;

    // What fails in every frame would otherwise fill the terminal.
    static std::set<std::string, std::less<>> shownErrors;
    // The order matters: a verbose run never reaches the set, so repeats are printed and not
    // remembered.
    if (severity == Severity::Error && !verbose && !shownErrors.emplace(message).second) return;
    std::cerr << message << '\n';
}

}  // namespace platform
