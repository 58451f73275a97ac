/*
 * Makes repeatable random numbers in two separate streams, so that draws for looks never shift
 * those for the rules. Both are set from one seed.
 */
#include "engine/core/random.h"

namespace engine {

// SplitMix64.
std::uint64_t RandomStream::Next() {
    std::uint64_t mixed = state_ += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

int RandomStream::Int(int from, int below) {
    if (below <= from) return from;
    // Taken in 64 bits, since the span of two ints can overflow an int. From 3 below 7 it is 4,
    // giving 3 to 6.
    const auto span = static_cast<std::uint64_t>(std::int64_t{below} - from);
    return static_cast<int>(from + static_cast<std::int64_t>(Next() % span));
}

float RandomStream::Float(float from, float to) {
    // A float holds 24 bits exactly, so the quotient runs from 0 to 1 with both ends possible.
    constexpr float kLargest24Bits = (1 << 24) - 1;
    return from + (to - from) * (static_cast<float>(Next() >> 40) / kLargest24Bits);
}

RandomStream& Random() {
    static RandomStream stream;
    return stream;
}

RandomStream& LookRandom() {
    static RandomStream stream;
    return stream;
}

void SeedRandom(std::uint64_t seed) {
    Random() = RandomStream(seed);
    LookRandom() = RandomStream(~seed);
}

}  // namespace engine
