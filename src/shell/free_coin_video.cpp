/*
 * Reads the due payment from the saved CountVideo, so the label names the sum that the next
 * Collect returns.
 */
#include "shell/free_coin_video.h"

#include <algorithm>

#include "engine/services.h"

namespace FreeCoinVideo {
namespace {

// Runs from 0 to 5, so a payment list needs six entries.
int Step() { return std::clamp(engine::Prefs().GetInt("CountVideo"), 0, kSteps - 1); }

}  // namespace

std::string Label(const std::vector<int>& payments) {
    return "<size=17>x</size>" + std::to_string(payments.at(Step()));
}

int Collect(const std::vector<int>& payments) {
    const int step = Step();
    engine::Prefs().SetInt("CountVideo", std::min(step + 1, kSteps - 1));
    return payments.at(step);
}

}  // namespace FreeCoinVideo
