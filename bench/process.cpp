#include "process.h"

#include <fstream>
#include <string>

namespace {

std::int64_t Figure(const char* file, const std::string& label) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(label)) return std::stoll(line.substr(label.size()));
    }
    return 0;
}

}  // namespace

double ResidentMiB() { return Figure("/proc/self/status", "VmRSS:") / 1024.0; }

double PeakResidentMiB() { return Figure("/proc/self/status", "VmHWM:") / 1024.0; }

std::int64_t FileReads() {
    static std::int64_t ownReads = 0;
    return Figure("/proc/thread-self/io", "syscr:") - ownReads++;
}
