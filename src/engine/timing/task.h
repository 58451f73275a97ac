#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/timing/ease.h"

namespace engine {

class Component;
class Object;

// Work that a component has left for later frames. A Ref to it tests false once it has ended or been cancelled.
class Task : public Tracked {
public:
    enum class Kind { deferred, routine, tween };

    virtual ~Task() = default;
    void Cancel();

    Kind kind() const { return kind_; }
    const Component* owner() const { return owner_.get(); }

protected:
    // The task lives on `host`: it dies with it, and is cancelled through it.
    Task(Kind kind, Component& owner, Object& host);

private:
    friend class Scheduler;
    virtual void Advance() = 0;
    bool orphaned() const;  // a tween can live on another object than its owner's

    Kind kind_;
    Ref<Component> owner_;
    Object* host_;
};

class Tween final : public Task {
public:
    Tween(Component& owner, Object& host, float seconds, std::function<void(float)> apply);

    Tween& Eased(EaseType ease);
    Tween& Then(std::function<void()> completed);

private:
    void Advance() override;

    std::function<void(float)> apply_;  // takes the eased progress
    std::function<void()> completed_;
    EaseType ease_ = EaseType::linear;
    double start_;
    float seconds_;
    bool begun_ = false;
};

}  // namespace engine
