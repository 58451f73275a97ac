#pragma once

#include <functional>

namespace engine {

// Declares variables that outlive scenes, so that ResetProcessState() gives them back their first values:
//     const engine::ProcessState kState{MenuControl::_coin, MenuControl::_stamina};
class ProcessState {
public:
    template <class... Variables>
    explicit ProcessState(Variables&... variables) {
        (OnReset([&variables, first = variables] { variables = first; }), ...);
    }

    static void OnReset(std::function<void()> reset);
};

// Makes the process as good as newly started.
void ResetProcessState();

}  // namespace engine
