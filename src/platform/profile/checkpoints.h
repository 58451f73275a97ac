#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/profile/connection.h"

namespace platform::profile {

// A thread of the profile's own that runs the checkpoints of its connection, with their syncs, so that no frame
// waits for the disk.
class Checkpoints {
public:
    explicit Checkpoints(Connection& connection);
    // A checkpoint under way is finished first.
    ~Checkpoints();
    Checkpoints(const Checkpoints&) = delete;
    Checkpoints& operator=(const Checkpoints&) = delete;

    // Asks for a passive checkpoint, and returns at once.
    void Nudge();
    // Copies the whole WAL into the file, syncing both, and empties it; waits until that is done. `beginAgain` as
    // Connection::Checkpoint has it.
    Outcome Whole(bool beginAgain = true);
    // Runs the connection's check of the file in place of a checkpoint, and waits until that is done.
    Outcome Check();
    // What the last checkpoint came to, taken from here: once.
    std::optional<Outcome> TakeNews();
    // Ends the thread if no checkpoint is under way or asked for, and says whether it did; never waits for the disk.
    bool TryStop();

private:
    static constexpr int kNothing = -1;  // for wanted_
    static constexpr int kCheck = -2;    // for wanted_: the file's check
    static constexpr std::chrono::seconds kPauseAfterAFailure{1};

    void Run();
    void Stop(std::unique_lock<std::mutex>& lock);

    Connection& connection_;
    std::mutex mutex_;
    std::condition_variable asked_, done_;
    int wanted_ = kNothing;  // the mode of the checkpoint asked for
    bool beginAgain_ = true, running_ = false, stopping_ = false;
    int checkpoints_ = 0;
    std::optional<Outcome> news_;
    std::optional<std::chrono::steady_clock::time_point> lastFailed_;  // the end of the last checkpoint, if it failed
    std::thread thread_;
};

}  // namespace platform::profile
