#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace playtest {

// The disk as the profile's database sees it, with every sync made slower, or held until it is let go: a hard disk or
// a memory card under load. While one exists it is the database's default, so every file opened meanwhile goes through
// it; there is one at a time.
class SlowSyncs {
public:
    explicit SlowSyncs(std::chrono::milliseconds delay);
    ~SlowSyncs();
    SlowSyncs(const SlowSyncs&) = delete;

    // From now on each sync waits until Release, as well as for the delay.
    void Hold();
    void Release();

    int syncs() const { return syncs_; }
    int syncsWaiting() const { return waiting_; }
    // The syncs that the calling thread has made, through any SlowSyncs.
    static int syncsOnThisThread();

    void Sync();  // for the files' own use

private:
    std::chrono::milliseconds delay_;
    std::atomic<int> syncs_ = 0, waiting_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
};

}  // namespace playtest
