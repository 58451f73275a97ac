#include "engine/core/process_state.h"

#include <vector>

namespace engine {
namespace {

// A local static, so that the list exists whenever a static object of another file adds its reset
// during start-up.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void ProcessState::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetProcessState() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace engine
