#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A list of calls, as a button's click or an animation's event makes them. Copies share one list.
class Actions {
public:
    void Add(std::function<void()> call) { calls_->push_back(std::move(call)); }
    bool empty() const { return calls_->empty(); }
    // Runs the list as it is now, whatever the calls do to it.
    void Run() const;

private:
    std::shared_ptr<std::vector<std::function<void()>>> calls_ = std::make_shared<std::vector<std::function<void()>>>();
};

}  // namespace engine
