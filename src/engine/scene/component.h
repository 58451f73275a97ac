#pragma once

#include <functional>
#include <memory>

#include "engine/core/error.h"
#include "engine/core/process_state.h"
#include "engine/scene/object.h"
#include "engine/timing/routine.h"
#include "engine/timing/task.h"

namespace engine {

class Binder;

// A behaviour on an object. Game classes derive from it, declare their data in Bind and override the notices they need.
class Component : public Tracked, public std::enable_shared_from_this<Component> {
public:
    using Method = void (Component::*)();

    virtual ~Component() = default;
    virtual void Bind(Binder&) {}

    // A DataError once the object is destroyed.
    Object& object() const {
        if (object_ == nullptr) ThrowGone();
        return *object_;
    }
    Name className() const { return className_; }

    bool enabled() const { return enabled_; }
    bool running() const { return running_; }  // enabled, on an active object
    void SetEnabled(bool enabled);

    // Routines. The first step runs inside Start; they end when the object is deactivated.
    Ref<Task> Start(Routine routine, Name name = {});
    void StopRoutine(Name name);
    void StopRoutines();

    // Deferred calls, on scaled time. They go on while the object is inactive.
    Ref<Task> Defer(double seconds, std::function<void()> call) { return DeferAs(nullptr, seconds, std::move(call)); }
    template <class Self>
    Ref<Task> Defer(double seconds, void (Self::*method)()) {
        return DeferAs(static_cast<Method>(method), seconds, [this, method] { (static_cast<Self*>(this)->*method)(); });
    }
    template <class Self>
    void CancelDeferred(void (Self::*method)()) {
        CancelDeferredAs(static_cast<Method>(method));
    }
    void CancelDeferred() { CancelDeferredAs(nullptr); }

    // Tweens, on scaled time and linear unless told otherwise. Object::CancelTweens cancels those that act on an
    // object; a value tween acts on this component's own.
    Tween& TweenValue(float from, float to, float seconds, std::function<void(float)> update);
    Tween& TweenPosition(Object& target, Vec3 to, float seconds);
    Tween& TweenY(Object& target, float to, float seconds);
    Tween& TweenLocalPosition(Object& target, Vec3 to, float seconds);
    Tween& TweenScale(Object& target, Vec3 to, float seconds);

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnDisabled() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnBackground() {}
    virtual void OnReturn() {}
    virtual void OnQuit() {}

private:
    friend class Loader;
    friend class Object;
    friend class Physics;
    friend class World;

    // The notices of every frame. A component that does not override one is struck off its list by the first call.
    enum Phase { kPhysicsStep, kFrame, kAnimate, kPhases };
    virtual void OnPhysicsStep() { idle_[kPhysicsStep] = true; }
    virtual void OnFrame() { idle_[kFrame] = true; }
    virtual void OnAnimate() { idle_[kAnimate] = true; }  // after the tweens: animators, particles, layout

    void Create();
    void Refresh();
    Ref<Task> DeferAs(Method method, double seconds, std::function<void()> call);
    void CancelDeferredAs(Method method);
    Tween& StartTween(Object& target, float seconds, std::function<void(float)> apply);
    [[noreturn]] void ThrowGone() const;

    Object* object_ = nullptr;
    Name className_;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool idle_[kPhases] = {};
    int place_[kPhases] = {-1, -1, -1};  // in the world's list of each phase
};

// A controller's static instance field. It keeps the controller's data after its scene is gone, and then tests false.
template <class T>
class Instance {
public:
    Instance() {
        ProcessState::OnReset([this] {
            controller_ = nullptr;
            kept_.reset();
        });
    }
    Instance(const Instance&) = delete;

    Instance& operator=(T* controller) {
        controller_ = controller;
        kept_ = controller != nullptr ? controller->shared_from_this() : nullptr;
        return *this;
    }

    explicit operator bool() const { return kept_ != nullptr && kept_->alive(); }
    T* data() const { return controller_; }  // alive or not; null before the first one
    T* operator->() const {
        if (controller_ == nullptr) throw DataError("a controller is used before any scene has created it");
        return controller_;
    }
    T& operator*() const { return *operator->(); }

private:
    T* controller_ = nullptr;
    std::shared_ptr<Component> kept_;
};

using ComponentFactory = std::shared_ptr<Component> (*)();
bool RegisterComponent(Name className, ComponentFactory factory);
const std::vector<std::pair<Name, ComponentFactory>>& RegisteredComponents();

}  // namespace engine

// In a class's source file: lets the data name it.
#define ENGINE_COMPONENT(Class)                                                 \
    [[maybe_unused]] const bool kRegistered##Class = engine::RegisterComponent( \
        #Class, [] { return std::shared_ptr<engine::Component>(static_cast<engine::Component*>(new Class)); })
