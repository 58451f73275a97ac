#pragma once

#include <cstdint>

namespace engine {

// The same seed gives the same numbers on every machine.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) : state_(seed) {}

    int Int(int from, int below);  // `from` when the range is empty
    float Float(float from, float to);

private:
    std::uint64_t Next();
    std::uint64_t state_;
};

RandomStream& Random();      // for the rules of the game
RandomStream& LookRandom();  // for particles and other looks, which must never change a battle
void SeedRandom(std::uint64_t seed);

}  // namespace engine
