/*
 * Puts a slowed xSync in front of the real one: each sync sleeps for the delay, waits while syncs
 * are held, and then either fails with a chosen result or is passed on.
 */
#include "playtest/slow_syncs.h"

#include <sqlite3.h>

#include <thread>

namespace playtest {
namespace {

SlowSyncs* current = nullptr;
thread_local int syncsHere = 0;

int Sync(sqlite3_file* file, int flags) {
    // A refused sync does not reach the real file.
    if (const int refusal = current->Sync()) return refusal;
    return WrappedFiles::Pass<&sqlite3_io_methods::xSync>(file, flags);
}

const sqlite3_io_methods methods = [] {
    sqlite3_io_methods slow = WrappedFiles::Passing();
    slow.xSync = Sync;
    return slow;
}();

}  // namespace

SlowSyncs::SlowSyncs(std::chrono::milliseconds delay) : delay_(delay), files_("slow-syncs", methods) { current = this; }

SlowSyncs::~SlowSyncs() {
    // Lets waiting syncs go before the object they wait on disappears.
    Release();
    current = nullptr;
}

void SlowSyncs::Hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
}

void SlowSyncs::Release() {
    {
        const std::lock_guard lock(mutex_);
        held_ = false;
    }
    released_.notify_all();
}

int SlowSyncs::syncsOnThisThread() { return syncsHere; }

int SlowSyncs::Sync() {
    ++syncs_;
    ++syncsHere;
    ++waiting_;
    std::this_thread::sleep_for(delay_);
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, kLongestHold, [this] { return !held_; });
    --waiting_;
    // The exchange hands the single refusal to one sync, even if several threads arrive together;
    // it goes before the lasting one.
    if (const int once = refuseNext_.exchange(0)) return once;
    return refusal_;
}

}  // namespace playtest
