#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// The moment at which a wait ends, never within the frame in which it began.
class Deadline {
public:
    explicit Deadline(const Wait& wait);
    bool Passed() const;

private:
    double moment_;
    std::int64_t setInFrame_;
    bool realTime_;
};

class DeferredCall final : public Task {
public:
    DeferredCall(Component& owner, Component::Method method, double seconds, std::function<void()> call);
    Component::Method method() const { return method_; }

private:
    void Advance() override;

    Component::Method method_;  // by which it can be cancelled; null for a lambda
    Deadline deadline_;
    std::function<void()> call_;
};

class RunningRoutine final : public Task {
public:
    RunningRoutine(Component& owner, Routine routine, Name name);
    Name name() const { return name_; }
    void Resume();

private:
    void Advance() override;

    Routine routine_;
    Name name_;
    Deadline deadline_{Wait(0)};
};

// Owns the tasks. One that has ended is freed only between passes, so a task can cancel itself while it runs.
class Scheduler {
public:
    template <class T, class... Arguments>
    T& Add(Arguments&&... arguments) {
        auto task = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& added = *task;
        tasks_[static_cast<std::size_t>(added.kind())].push_back(std::move(task));
        return added;
    }

    // Deferred calls, then routines, then tweens, each in the order in which they were started.
    void Run();

private:
    std::array<std::vector<std::unique_ptr<Task>>, 3> tasks_;
};

}  // namespace engine
