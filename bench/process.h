#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// What Linux knows of this process.

// The processor time of this thread, which other programs hardly disturb.
double ThreadSeconds();
// Call at the same point of each map: keeps the resident memory after the first world and at the last map, and
// its peak.
void ReportMemory(benchmark::State& state, int map);
// The calls by which this thread has read from files so far, less those that it took to find out.
std::int64_t FileReads();
