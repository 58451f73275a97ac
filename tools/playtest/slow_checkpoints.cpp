#include "playtest/slow_checkpoints.h"

#include <sqlite3.h>

#include <cstdint>

namespace playtest {
namespace {

// Of a WAL's shared memory, as SQLite documents its format: the lock that a checkpoint holds throughout, by its
// offset among the locks, and where the first copy of the WAL's header keeps the number of frames in the WAL, and
// the checkpoint's own record the number of them that are copied into the file (4-byte words in the machine's order).
constexpr int kCheckpointLock = 1;
constexpr int kFramesInTheWal = 16 / 4, kFramesCopied = 96 / 4;
constexpr int kRegionBytes = 32768;

SlowCheckpoints* current = nullptr;

// Where the calling thread is in a checkpoint. A thread takes part in one at a time, whatever the connection.
enum class Step { none, locked, headerRead };
thread_local Step step = Step::none;

bool Covers(int offset, int count, int lock) { return offset <= lock && lock < offset + count; }

// A checkpoint that has read the header is held at its next call, whatever that is.
void Next() {
    if (step != Step::headerRead) return;
    step = Step::locked;
    current->AfterTheHeader();
}

bool Overran(sqlite3_file* file) {
    void volatile* region = nullptr;
    if (WrappedFiles::Pass<&sqlite3_io_methods::xShmMap>(file, 0, kRegionBytes, 0, &region) != SQLITE_OK ||
        region == nullptr)
        return false;
    const auto* words = static_cast<const volatile std::uint32_t*>(region);
    return words[kFramesCopied] > words[kFramesInTheWal];
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    const bool checkpoint = Covers(offset, count, kCheckpointLock);
    const bool taking = checkpoint && flags == (SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE);
    const bool ending = checkpoint && (flags & SQLITE_SHM_UNLOCK) != 0 && step != Step::none;
    if (taking) current->BeforeTheLock();
    Next();
    if (ending) {
        current->Ended(Overran(file));
        step = Step::none;
    }
    const int result = WrappedFiles::Pass<&sqlite3_io_methods::xShmLock>(file, offset, count, flags);
    if (taking && result == SQLITE_OK) step = Step::locked;
    if (taking && result != SQLITE_OK) current->Ended(false);
    return result;
}

// The header is read as two copies with a barrier between them: the first barrier after the lock is that read.
void ShmBarrier(sqlite3_file* file) {
    WrappedFiles::Real(file)->pMethods->xShmBarrier(WrappedFiles::Real(file));
    if (step == Step::locked) step = Step::headerRead;
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    Next();
    return WrappedFiles::Pass<&sqlite3_io_methods::xUnfetch>(file, offset, page);
}

const sqlite3_io_methods methods = [] {
    sqlite3_io_methods slow = WrappedFiles::Passing();
    slow.xShmLock = ShmLock;
    slow.xShmBarrier = ShmBarrier;
    slow.xUnfetch = Unfetch;
    return slow;
}();

}  // namespace

SlowCheckpoints::SlowCheckpoints(Delays delays) : delays_(delays), files_("slow-checkpoints", methods) {
    current = this;
}

SlowCheckpoints::~SlowCheckpoints() {
    Release();
    current = nullptr;
}

void SlowCheckpoints::Hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
}

SlowCheckpoints::Moment SlowCheckpoints::Held(std::chrono::milliseconds longest) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, longest, [this] { return waiting_ != Moment::none; });
    return waiting_;
}

void SlowCheckpoints::LetOn() {
    std::unique_lock lock(mutex_);
    if (waiting_ == Moment::none) return;
    const int next = steps_ + 1;
    letOn_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, kLongestHold, [&] { return steps_ >= next; });
}

void SlowCheckpoints::Release() {
    {
        const std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

void SlowCheckpoints::Ended(bool overran) {
    overruns_ += overran;
    if (std::this_thread::get_id() == free_) return;
    const std::lock_guard lock(mutex_);
    Came();
}

void SlowCheckpoints::Wait(Moment moment, std::chrono::microseconds delay, std::atomic<int>& count) {
    if (std::this_thread::get_id() == free_) return;
    ++count;
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
    std::unique_lock lock(mutex_);
    if (!held_) return;
    waiting_ = moment;
    Came();
    changed_.wait_for(lock, kLongestHold, [this] { return letOn_ || !held_; });
    letOn_ = false;
    waiting_ = Moment::none;
}

// With the mutex held.
void SlowCheckpoints::Came() {
    ++steps_;
    changed_.notify_all();
}

}  // namespace playtest
