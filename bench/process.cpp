/*
 * Takes processor time from the thread's clock, and memory and read counts from the text files
 * under /proc.
 */
#include "process.h"

#include <ctime>
#include <fstream>
#include <string>

namespace {

// Gives 0 when the file or the label is missing. stoll skips the blanks and stops at the unit, so
// "VmRSS:  2048 kB" gives 2048.
std::int64_t Figure(const char* file, const std::string& label) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(label)) return std::stoll(line.substr(label.size()));
    }
    return 0;
}

}  // namespace

double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec + time.tv_nsec * 1e-9;
}

void ReportMemory(benchmark::State& state, int map) {
    constexpr int kFirstWorldsMaps = 10;
    const auto mebibytes = [](const char* label) { return Figure("/proc/self/status", label) / 1024.0; };
    state.counters[map <= kFirstWorldsMaps ? "early_MiB" : "last_MiB"] = mebibytes("VmRSS:");
    state.counters["peak_MiB"] = mebibytes("VmHWM:");
}

std::int64_t FileReads() {
    static std::int64_t ownReads = 0;
    // A read shows up only in the next call's figure, so the first call subtracts 0 and the second
    // 1.
    return Figure("/proc/thread-self/io", "syscr:") - ownReads++;
}
