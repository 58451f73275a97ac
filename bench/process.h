#pragma once

#include <cstdint>

// What Linux knows of this process.

double ResidentMiB();
double PeakResidentMiB();
// The calls by which this thread has read from files so far, less those that it took to find out.
std::int64_t FileReads();
