/*
 * Runs checkpoints one at a time on a thread of its own, with a single slot for the next request
 * and a single one for the latest outcome. Nudge leaves a request and goes; Whole and Check wait
 * for theirs and take its outcome. The mutex guards this shared state, but is let go while the
 * connection works.
 */
#include "platform/profile/checkpoints.h"

#include <utility>

namespace platform::profile {

// The thread starts here and uses the other members at once, so thread_ must stay declared last.
Checkpoints::Checkpoints(Connection& connection) : connection_(connection), thread_(&Checkpoints::Run, this) {}

Checkpoints::~Checkpoints() {
    std::unique_lock lock(mutex_);
    if (!stopping_) Stop(lock);
}

void Checkpoints::Nudge() {
    {
        const std::lock_guard lock(mutex_);
        // A request still waiting will do, and a whole checkpoint must not be weakened to a
        // passive one.
        if (wanted_ != kNothing) return;
        wanted_ = SQLITE_CHECKPOINT_PASSIVE;
    }
    asked_.notify_one();
}

Outcome Checkpoints::Whole(bool beginAgain) {
    std::unique_lock lock(mutex_);
    // One already running may have missed the latest commits, so it does not count. With 5
    // finished and one running, ours is the 7th; with none running, the 6th.
    const int mine = checkpoints_ + (running_ ? 2 : 1);
    wanted_ = SQLITE_CHECKPOINT_TRUNCATE;
    beginAgain_ = beginAgain;
    asked_.notify_one();
    done_.wait(lock, [&] { return checkpoints_ >= mine; });
    return *std::exchange(news_, std::nullopt);
}

Outcome Checkpoints::Check() {
    std::unique_lock lock(mutex_);
    const int mine = checkpoints_ + (running_ ? 2 : 1);
    wanted_ = kCheck;
    asked_.notify_one();
    done_.wait(lock, [&] { return checkpoints_ >= mine; });
    return *std::exchange(news_, std::nullopt);
}

std::optional<Outcome> Checkpoints::TakeNews() {
    const std::lock_guard lock(mutex_);
    return std::exchange(news_, std::nullopt);
}

bool Checkpoints::TryStop() {
    std::unique_lock lock(mutex_);
    if (running_ || wanted_ != kNothing) return false;
    Stop(lock);
    return true;
}

void Checkpoints::Stop(std::unique_lock<std::mutex>& lock) {
    stopping_ = true;
    // Run needs the mutex to see stopping_ and return, so joining with it held would hang.
    lock.unlock();
    asked_.notify_all();
    thread_.join();
}

void Checkpoints::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        asked_.wait(lock, [this] { return stopping_ || wanted_ != kNothing; });
        // A checkpoint holds the commits' turn while it waits for its syncs, so one that failed is asked for again
        // only after a pause, in which the commits go; the background and the quit ask at once.
        if (wanted_ == SQLITE_CHECKPOINT_PASSIVE && lastFailed_) {
            asked_.wait_until(lock, *lastFailed_ + kPauseAfterAFailure,
                              [this] { return stopping_ || wanted_ != SQLITE_CHECKPOINT_PASSIVE; });
        }
        if (stopping_) return;
        const int mode = std::exchange(wanted_, kNothing);
        // Back to true, so that a later Nudge does not inherit the false of a Whole.
        const bool beginAgain = std::exchange(beginAgain_, true);
        running_ = true;
        lock.unlock();
        Outcome outcome = mode == kCheck ? connection_.Check() : connection_.Checkpoint(mode, beginAgain);
        lock.lock();
        running_ = false;
        if (outcome.result == SQLITE_OK || outcome.busy()) {
            lastFailed_.reset();
        } else {
            lastFailed_ = std::chrono::steady_clock::now();
        }
        news_ = std::move(outcome);
        ++checkpoints_;
        done_.notify_all();
    }
}

}  // namespace platform::profile
