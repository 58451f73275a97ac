#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "playtest/wrapped_files.h"

namespace playtest {

// The database's files as a busy machine may run them: every thread but the one that made this is held back at two
// moments of each checkpoint of a WAL: before it takes the checkpoint's lock, and once it has read the WAL's header,
// before its next call. It waits there for a delay, and while the checkpoints are held, until it is let on. Commits and
// reads are never held, nor the making thread's own checkpoints. While one exists it is the database's default, so
// every file opened meanwhile goes through it; there is one at a time, and none beside a SlowSyncs.
class SlowCheckpoints {
public:
    struct Delays {
        std::chrono::microseconds beforeTheLock{0};
        std::chrono::microseconds afterTheHeader{0};
    };

    enum class Moment { none, beforeTheLock, afterTheHeader };

    static constexpr std::chrono::seconds kLongestHold{2};

    explicit SlowCheckpoints(Delays delays);
    ~SlowCheckpoints();
    SlowCheckpoints(const SlowCheckpoints&) = delete;

    // The checkpoints that were held, and of them those that read the header and were held again.
    int checkpoints() const { return checkpoints_; }
    int heldAfterTheHeader() const { return heldAfterTheHeader_; }
    // The checkpoints, of any thread, that left more frames of the WAL counted as copied into the file than the WAL
    // holds. SQLite never does, unless a commit that began the WAL again overtook the checkpoint, which then counted
    // the old WAL's frames in the new one: the next checkpoint skips as many of the new WAL's frames.
    int overruns() const { return overruns_; }

    // From now on a thread that comes to a moment waits there until it is let on, or for kLongestHold. For one thread
    // that checkpoints at a time.
    void Hold();
    // Where the thread waits, once it does; none if it comes to no moment for that long.
    Moment Held(std::chrono::milliseconds longest);
    // Lets the waiting thread on, and returns once it has come to its next moment, or to the end of its checkpoint.
    void LetOn();
    void Release();

    // For the files' own use.
    void BeforeTheLock() { Wait(Moment::beforeTheLock, delays_.beforeTheLock, checkpoints_); }
    void AfterTheHeader() { Wait(Moment::afterTheHeader, delays_.afterTheHeader, heldAfterTheHeader_); }
    void Ended(bool overran);  // or could not begin

private:
    void Wait(Moment moment, std::chrono::microseconds delay, std::atomic<int>& count);
    void Came();

    Delays delays_;
    std::thread::id free_ = std::this_thread::get_id();
    std::atomic<int> checkpoints_ = 0, heldAfterTheHeader_ = 0, overruns_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, letOn_ = false;
    Moment waiting_ = Moment::none;
    int steps_ = 0;  // the moments and ends that the threads came to while held
    WrappedFiles files_;
};

}  // namespace playtest
