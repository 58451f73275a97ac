#pragma once

#include <sqlite3.h>

namespace playtest {

// The database's default files, wrapped so that a test may change some of their calls; the rest pass to the system's
// own files. While one exists it is the database's default, so every file opened meanwhile goes through it; there is
// one at a time.
class WrappedFiles {
public:
    // `methods`, which start from Passing() and replace what they change, serve every file opened from now on.
    WrappedFiles(const char* name, const sqlite3_io_methods& methods);
    ~WrappedFiles();
    WrappedFiles(const WrappedFiles&) = delete;

    static sqlite3_io_methods Passing();

    // The system's file under ours, and a call of its own.
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(file + 1); }
    template <auto member, class... Arguments>
    static int Pass(sqlite3_file* file, Arguments... arguments) {
        sqlite3_file* real = Real(file);
        return (real->pMethods->*member)(real, arguments...);
    }
};

}  // namespace playtest
