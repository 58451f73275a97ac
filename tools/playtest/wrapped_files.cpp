/*
 * Registers a copy of SQLite's default file system as the new default, with its own Open and
 * Delete. Open lets the system open the real file, which lies behind ours in the same memory, and
 * gives ours the caller's methods. Those made by Passing hand each call on to the real file, so a
 * caller replaces just the ones it wants to change. The state is global, which is why one wrapper
 * can exist at a time.
 */
#include "playtest/wrapped_files.h"

#include <stdexcept>
#include <utility>

namespace playtest {
namespace {

const sqlite3_io_methods* ours = nullptr;
WrappedFiles::FolderCalls folderCalls;
sqlite3_vfs* system = nullptr;  // the default before
sqlite3_vfs wrapped;

void Barrier(sqlite3_file* file) { WrappedFiles::Real(file)->pMethods->xShmBarrier(WrappedFiles::Real(file)); }

// Ours is followed by the system's file.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const auto open = [&] {
        sqlite3_file* real = WrappedFiles::Real(file);
        const int result = system->xOpen(system, name, real, flags, outFlags);
        // SQLite closes a file whose methods are set, even after a failed open. Ours are therefore
        // set exactly when the real file has some to close.
        file->pMethods = real->pMethods != nullptr ? ours : nullptr;
        return result;
    };
    WrappedFiles::Tag(file) = 0;
    // A folder call receives the real operation as a function, and so decides when to run it.
    return folderCalls.open ? folderCalls.open(name, file, open) : open();
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    const auto remove = [&] { return system->xDelete(system, name, syncFolder); };
    return folderCalls.remove ? folderCalls.remove(name, remove) : remove();
}

}  // namespace

WrappedFiles::WrappedFiles(const char* name, const sqlite3_io_methods& methods, FolderCalls folder) {
    if (ours != nullptr) throw std::logic_error("the database's files are wrapped once at a time");
    system = sqlite3_vfs_find(nullptr);
    if (system->iVersion < 1) throw std::runtime_error("the database's files cannot be wrapped");
    wrapped = *system;  // whose own calls read its data, such as the way it locks
    wrapped.zName = name;
    // SQLite allots this many bytes for each file: room for ours and the system's behind it.
    wrapped.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
    wrapped.xOpen = Open;
    wrapped.xDelete = Delete;
    // Only the address is kept, as with the name, so both must outlive the wrapper.
    ours = &methods;
    folderCalls = std::move(folder);
    sqlite3_vfs_register(&wrapped, 1);
}

WrappedFiles::~WrappedFiles() {
    // Connections opened through the wrapper should be closed by now: they keep using its file
    // system, whose Open has no methods to give after this.
    sqlite3_vfs_unregister(&wrapped);
    sqlite3_vfs_register(system, 1);
    ours = nullptr;
    folderCalls = {};
}

sqlite3_io_methods WrappedFiles::Passing() {
    // Version 3 tells SQLite that the shared memory and fetch methods are present as well.
    return {
        .iVersion = 3,
        .xClose = Pass<&sqlite3_io_methods::xClose>,
        .xRead = Pass<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
        .xWrite = Pass<&sqlite3_io_methods::xWrite, const void*, int, sqlite3_int64>,
        .xTruncate = Pass<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
        .xSync = Pass<&sqlite3_io_methods::xSync, int>,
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
}

}  // namespace playtest
