/*
 * Drives the life cycle of components and starts their routines, deferred calls and tweens. A
 * component is created once, when its object is active, and from then on Refresh alone decides
 * when it is switched on or off. Work that takes time goes to the current world's scheduler as
 * tasks owned by the component. Cancelling picks among the object's tasks by kind and owner.
 * Classes register a factory under their name while static variables are initialised.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"
#include "engine/timing/scheduler.h"

namespace engine {
namespace {

std::vector<std::pair<Name, ComponentFactory>>& Registry() {
    // Built at the first call, so registrations from other source files find it ready in whatever
    // order they run.
    static std::vector<std::pair<Name, ComponentFactory>> registry;
    return registry;
}

Scheduler& TheScheduler() { return World::Current().scheduler(); }

// Ends exactly on `to`, which a plain interpolation can miss by a rounding error.
template <class T>
T Between(T from, T to, float progress) {
    return progress == 1 ? to : Lerp(from, to, progress);
}

}  // namespace

bool RegisterComponent(Name className, ComponentFactory factory) {
    Registry().emplace_back(className, factory);
    // The result only serves to initialise the constant in ENGINE_COMPONENT, which makes the call
    // happen.
    return true;
}

const std::vector<std::pair<Name, ComponentFactory>>& RegisteredComponents() { return Registry(); }

void Component::ThrowGone() const { throw DataError(className_.str() + " is used after its object was destroyed"); }

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Before creation only the flag is stored, and a later Refresh acts on it.
    if (created_) Refresh();
}

void Component::Create() {
    if (created_ || !object_->active()) return;
    // Set before the notice, so that a nested call does not run OnCreated twice.
    created_ = true;
    Guarded([this] { OnCreated(); });
}

// Notices may switch objects on and off in turn, so this compares states instead of trusting its caller.
void Component::Refresh() {
    const bool wanted = object().active() && enabled_ && created_;
    if (wanted == running_) return;
    // Set before the notice runs: if OnEnabled disables its component, the nested Refresh sees it
    // running, delists it and runs OnDisabled before OnEnabled returns.
    running_ = wanted;
    if (wanted) {
        World::Current().Enlist(*this);
        Guarded([this] { OnEnabled(); });
    } else {
        World::Current().Delist(*this);
        Guarded([this] { OnDisabled(); });
    }
}

Ref<Task> Component::Start(Routine routine, Name name) {
    // Reads the pointer directly, so that a destroyed object gives null here instead of an error.
    if (object_ == nullptr || !object_->active()) return nullptr;
    auto& running = TheScheduler().Add<RunningRoutine>(*this, std::move(routine), name);
    running.Resume();
    return running;
}

void Component::StopRoutine(Name name) {
    // The kind is tested before the cast, which is valid for routines only. Every routine of this
    // component with the name is cancelled, and an empty name matches those started without one.
    object().CancelTasks([&](const Task& task) {
        return task.kind() == Task::Kind::routine && task.owner() == this &&
               static_cast<const RunningRoutine&>(task).name() == name;
    });
}

void Component::StopRoutines() {
    object().CancelTasks([&](const Task& task) { return task.kind() == Task::Kind::routine && task.owner() == this; });
}

// Unlike Start, this does not ask whether the object is active. The method is kept beside the call
// only as a key for cancelling.
Ref<Task> Component::DeferAs(Method method, double seconds, std::function<void()> call) {
    return TheScheduler().Add<DeferredCall>(*this, method, seconds, std::move(call));
}

void Component::CancelDeferredAs(Method method) {
    object().CancelTasks([&](const Task& task) {
        // Null matches all of this component's deferred calls. A call made from a function object
        // has no method, so it can only be cancelled along with the rest.
        return task.kind() == Task::Kind::deferred && task.owner() == this &&
               (method == nullptr || static_cast<const DeferredCall&>(task).method() == method);
    });
}

Tween& Component::StartTween(Object& target, float seconds, std::function<void(float)> apply) {
    return TheScheduler().Add<Tween>(*this, target, seconds, std::move(apply));
}

Tween& Component::TweenValue(float from, float to, float seconds, std::function<void(float)> update) {
    return StartTween(object(), seconds,
                      [from, to, update = std::move(update)](float progress) { update(Between(from, to, progress)); });
}

Tween& Component::TweenPosition(Object& target, Vec3 to, float seconds) {
    // The start is read now, when the tween is made, and not at its first step.
    return StartTween(target, seconds, [&target, from = target.position(), to](float progress) {
        target.SetPosition(Between(from, to, progress));
    });
}

Tween& Component::TweenY(Object& target, float to, float seconds) {
    return StartTween(target, seconds, [&target, from = target.position().y, to](float progress) {
        // Read at every step, so that other movement along x and z goes on undisturbed.
        const Vec3 position = target.position();
        target.SetPosition({position.x, Between(from, to, progress), position.z});
    });
}

Tween& Component::TweenLocalPosition(Object& target, Vec3 to, float seconds) {
    return StartTween(target, seconds, [&target, from = target.localPosition(), to](float progress) {
        target.SetLocalPosition(Between(from, to, progress));
    });
}

Tween& Component::TweenScale(Object& target, Vec3 to, float seconds) {
    return StartTween(target, seconds, [&target, from = target.localScale(), to](float progress) {
        target.SetLocalScale(Between(from, to, progress));
    });
}

}  // namespace engine
