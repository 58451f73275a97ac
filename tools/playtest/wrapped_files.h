#pragma once

#include <sqlite3.h>

#include <functional>

namespace playtest {

// The database's default files, wrapped so that a test may change some of their calls; the rest pass to the system's
// own files. While one exists it is the database's default, so every file opened meanwhile goes through it; there is
// one at a time.
class WrappedFiles {
public:
    // The folder's own calls, which a test may wrap too: each is given the system's call, to make in its place.
    struct FolderCalls {
        std::function<int(sqlite3_filename name, sqlite3_file* file, const std::function<int()>& open)> open;
        std::function<int(const char* name, const std::function<int()>& remove)> remove;
    };

    // `methods`, which start from Passing() and replace what they change, serve every file opened from now on.
    WrappedFiles(const char* name, const sqlite3_io_methods& methods, FolderCalls folder = {});
    ~WrappedFiles();
    WrappedFiles(const WrappedFiles&) = delete;

    static sqlite3_io_methods Passing();

    // The system's file under ours, and a call of its own.
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(Ours(file) + 1); }
    template <auto member, class... Arguments>
    static int Pass(sqlite3_file* file, Arguments... arguments) {
        sqlite3_file* real = Real(file);
        return (real->pMethods->*member)(real, arguments...);
    }
    // A number that the test keeps with the file, as it likes.
    static int& Tag(sqlite3_file* file) { return Ours(file)->tag; }

private:
    struct File {
        sqlite3_file base;
        int tag;
    };
    static File* Ours(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
};

}  // namespace playtest
