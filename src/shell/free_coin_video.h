#pragma once

#include <string>
#include <vector>

// The free-coin video pays more with each one watched in a day, up to the last of its payments.
namespace FreeCoinVideo {

inline constexpr int kSteps = 6;

std::string Label(const std::vector<int>& payments);  // of the next payment
int Collect(const std::vector<int>& payments);        // the coins for a video just watched

}  // namespace FreeCoinVideo
