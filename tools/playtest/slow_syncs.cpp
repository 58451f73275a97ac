#include "playtest/slow_syncs.h"

#include <sqlite3.h>

#include <stdexcept>
#include <thread>

namespace playtest {
namespace {

SlowSyncs* current = nullptr;
sqlite3_vfs* system = nullptr;  // the default before
sqlite3_vfs slow;
thread_local int syncsHere = 0;

// Ours, followed by the system's file.
struct File {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }

template <auto member, class... Arguments>
int Pass(sqlite3_file* file, Arguments... arguments) {
    sqlite3_file* real = Real(file);
    return (real->pMethods->*member)(real, arguments...);
}

int Sync(sqlite3_file* file, int flags) {
    if (const int refusal = current->Sync()) return refusal;
    return Pass<&sqlite3_io_methods::xSync>(file, flags);
}

void Barrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }

const sqlite3_io_methods methods = {
    .iVersion = 3,
    .xClose = Pass<&sqlite3_io_methods::xClose>,
    .xRead = Pass<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    .xWrite = Pass<&sqlite3_io_methods::xWrite, const void*, int, sqlite3_int64>,
    .xTruncate = Pass<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    .xSync = Sync,
    .xFileSize = Pass<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    .xLock = Pass<&sqlite3_io_methods::xLock, int>,
    .xUnlock = Pass<&sqlite3_io_methods::xUnlock, int>,
    .xCheckReservedLock = Pass<&sqlite3_io_methods::xCheckReservedLock, int*>,
    .xFileControl = Pass<&sqlite3_io_methods::xFileControl, int, void*>,
    .xSectorSize = Pass<&sqlite3_io_methods::xSectorSize>,
    .xDeviceCharacteristics = Pass<&sqlite3_io_methods::xDeviceCharacteristics>,
    .xShmMap = Pass<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
    .xShmLock = Pass<&sqlite3_io_methods::xShmLock, int, int, int>,
    .xShmBarrier = Barrier,
    .xShmUnmap = Pass<&sqlite3_io_methods::xShmUnmap, int>,
    .xFetch = Pass<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    .xUnfetch = Pass<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    const int result = system->xOpen(system, name, real, flags, outFlags);
    file->pMethods = real->pMethods != nullptr ? &methods : nullptr;
    return result;
}

}  // namespace

SlowSyncs::SlowSyncs(std::chrono::milliseconds delay) : delay_(delay) {
    if (current != nullptr) throw std::logic_error("there is one SlowSyncs at a time");
    system = sqlite3_vfs_find(nullptr);
    if (system->iVersion < 1) throw std::runtime_error("the database's files lack what a slow disk needs");
    slow = *system;  // whose own calls read its data, such as the way it locks
    slow.zName = "slow-syncs";
    slow.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
    slow.xOpen = Open;
    current = this;
    sqlite3_vfs_register(&slow, 1);
}

SlowSyncs::~SlowSyncs() {
    Release();
    sqlite3_vfs_unregister(&slow);
    sqlite3_vfs_register(system, 1);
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
    if (const int once = refuseNext_.exchange(0)) return once;
    return refusal_;
}

}  // namespace playtest
