/*
 * Advances deferred calls, routines and tweens, each of which checks the frame clocks to see
 * whether it is due. A task enters itself in its host's list when made, and Cancel takes it out
 * again, also when it ends normally. The scheduler erases ended tasks of a kind after its pass
 * over that kind.
 */
#include "engine/timing/scheduler.h"

#include "engine/timing/time.h"

namespace engine {

// On a doomed host the task is born expired, so Run erases it without advancing it.
Task::Task(Kind kind, Component& owner, Object& host) : kind_(kind), owner_(owner), host_(&host) {
    if (host.doomed_)
        Expire();
    else
        host.tasks_.push_back(this);
}

void Task::Cancel() {
    if (!alive()) return;
    Expire();
    std::erase(host_->tasks_, this);
}

bool Task::orphaned() const { return !owner_ || owner_->object().doomed_; }

Deadline::Deadline(const Wait& wait)
    : moment_((wait.realTime ? Time::realNow() : Time::now()) + wait.seconds),
      setInFrame_(Time::frame()),
      realTime_(wait.realTime) {}

bool Deadline::Passed() const {
    return Time::frame() > setInFrame_ && (realTime_ ? Time::ReachedReal(moment_) : Time::Reached(moment_));
}

DeferredCall::DeferredCall(Component& owner, Component::Method method, double seconds, std::function<void()> call)
    : Task(Kind::deferred, owner, owner.object()), method_(method), deadline_(Wait(seconds)), call_(std::move(call)) {}

void DeferredCall::Advance() {
    if (!deadline_.Passed()) return;
    // Ends first, so the task no longer counts as alive while the call runs, and a call that
    // throws is not repeated.
    Cancel();
    call_();
}

RunningRoutine::RunningRoutine(Component& owner, Routine routine, Name name)
    : Task(Kind::routine, owner, owner.object()), routine_(std::move(routine)), name_(name) {}

void RunningRoutine::Advance() {
    if (deadline_.Passed()) Resume();
}

void RunningRoutine::Resume() {
    const Wait* wait = nullptr;
    Guarded([&] { wait = routine_.Resume(); });
    // Null unless the routine reached another wait. The wait lies in the routine's own frame, so
    // its values go into a Deadline at once.
    if (wait != nullptr)
        deadline_ = Deadline(*wait);
    else
        Cancel();
}

Tween::Tween(Component& owner, Object& host, float seconds, std::function<void(float)> apply)
    : Task(Kind::tween, owner, host), apply_(std::move(apply)), start_(Time::now()), seconds_(seconds) {}

Tween& Tween::Eased(EaseType ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::Then(std::function<void()> completed) {
    completed_ = std::move(completed);
    return *this;
}

void Tween::Advance() {
    // The first pass applies a value even while scaled time stands still; later ones skip until it
    // moves.
    if (begun_ && Time::delta() == 0) return;
    begun_ = true;
    // A duration of 0 is reached at once, which also keeps the division below from dividing by 0.
    if (!Time::Reached(start_ + seconds_)) {
        apply_(Ease(ease_, static_cast<float>((Time::now() - start_) / seconds_)));
        return;
    }
    Cancel();
    // Passes 1 itself, not an eased value, so the tween ends exactly on its target.
    apply_(1);
    if (completed_) completed_();
}

void Scheduler::Run() {
    for (auto& tasks : tasks_) {
        // By index: a task may start others.
        for (std::size_t index = 0; index < tasks.size(); ++index) {
            // Refers to the task, not to its slot, so it stays valid when a newly started task
            // makes the vector grow.
            Task& task = *tasks[index];
            if (task.orphaned()) task.Cancel();
            if (!task.alive()) continue;
            try {
                task.Advance();
            } catch (const Unplayable&) {
                throw;
            } catch (const std::exception& failure) {
                ReportFailure(failure);
                task.Cancel();
            }
        }
        std::erase_if(tasks, [](const auto& task) { return !task->alive(); });
    }
}

}  // namespace engine
