#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "playtest/wrapped_files.h"

namespace playtest {

// The disk as the profile's database sees it, with every sync made slower, or held until it is let go: a hard disk or
// a memory card under load. While one exists it is the database's default, so every file opened meanwhile goes through
// it; there is one at a time.
class SlowSyncs {
public:
    explicit SlowSyncs(std::chrono::milliseconds delay);
    ~SlowSyncs();
    SlowSyncs(const SlowSyncs&) = delete;

    static constexpr std::chrono::seconds kLongestHold{30};

    // From now on each sync waits until Release, or for kLongestHold, as well as for the delay.
    void Hold();
    void Release();
    // From now on each sync fails with that result of the database's, as a disk that reports an error does; or works
    // again, with 0.
    void Refuse(int result) { refusal_ = result; }
    // Only the next sync fails so.
    void RefuseNext(int result) { refuseNext_ = result; }

    int syncs() const { return syncs_; }
    int syncsWaiting() const { return waiting_; }
    // The syncs that the calling thread has made, through any SlowSyncs.
    static int syncsOnThisThread();

    int Sync();  // for the files' own use: the result of the database's that the sync is to have, if it fails

private:
    std::chrono::milliseconds delay_;
    std::atomic<int> syncs_ = 0, waiting_ = 0;
    std::atomic<int> refusal_ = 0, refuseNext_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    WrappedFiles files_;
};

}  // namespace playtest
