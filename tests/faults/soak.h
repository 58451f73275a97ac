#pragma once

#include <cstdlib>

// Whether tests/faults/soak.sh has asked for the long form of a test.
inline bool Soaking() { return std::getenv("VOIDLARK_SOAK") != nullptr; }
