#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playtest/wrapped_files.h"

namespace playtest {

// One thing that the database did to a file of the recorded folder.
struct DiskChange {
    enum class Kind {
        opened,     // the file exists from now on, empty if it did not
        written,    // `bytes` at `offset`
        truncated,  // to `offset` bytes
        syncBegun,
        synced,   // every change to the file before `since`, the sync's own beginning, is on the disk
        removed,  // the file is gone
    };

    Kind kind;
    int file;  // in RecordedDisk::files()
    std::int64_t offset = 0;
    std::string bytes;
    std::size_t since = 0;
};

// The disk as the profile's database sees it, with every change that reaches the files of one folder recorded in the
// order that the system took them, by whichever thread: writes, truncations, syncs, and the opening and removal of
// whole files. While one exists it is the database's default, so every file opened meanwhile goes through it; there is
// one at a time. The shared memory beside a log is mapped, never written, so none of it is recorded: it does not
// outlive a power cut anyway.
class RecordedDisk {
public:
    explicit RecordedDisk(std::filesystem::path folder);
    ~RecordedDisk();
    RecordedDisk(const RecordedDisk&) = delete;

    // The number of changes so far, which is where a power cut at this moment falls.
    std::size_t now() const;
    // What has been recorded, and the files' names within the folder.
    std::vector<DiskChange> changes() const;
    std::vector<std::string> files() const;

    // For the files' own use. The change is made while no other is, so that the record's order is the system's.
    int Record(int file, DiskChange::Kind kind, const std::function<int()>& change, std::int64_t offset = 0,
               std::string bytes = {});
    int Sync(int file, const std::function<int()>& sync);
    int FileNamed(const char* path);  // -1 for one outside the folder

private:
    std::string folder_;
    WrappedFiles wrapped_;
    mutable std::mutex mutex_;
    std::vector<DiskChange> changes_;
    std::vector<std::string> files_;
};

// The files of a recorded folder as a power cut may leave them. A sync of a file makes every earlier change to that
// file durable; each change since its last finished sync may have reached the disk or not, whatever became of the
// others, and a write may have reached it in part. What did reach it holds the later of two writes to the same bytes,
// as the system's cache would. The making and removal of a whole file are taken to be durable at once, in their order:
// the file system keeps its names apart from the bytes of its files, and what it makes of them in a cut is left aside.
class PowerCut {
public:
    static constexpr std::int64_t kSector = 512;

    explicit PowerCut(const RecordedDisk& disk);

    // The cut falls after the first `point` changes; points come in rising order.
    void At(std::size_t point);
    // The changes since each file's last finished sync, in their order: writes and truncations.
    const std::vector<std::size_t>& unsynced() const { return unsynced_; }
    const std::vector<DiskChange>& changes() const { return changes_; }
    const std::vector<std::string>& files() const { return names_; }

    // Each file that exists, by its name, and what it holds: what is durable, then those unsynced changes for which
    // `landed` gives a length. A write lands its first that many bytes; a truncation lands whole.
    using Landing = std::function<std::optional<std::int64_t>(std::size_t change)>;
    std::vector<std::pair<std::string, std::string>> Files(const Landing& landed) const;

private:
    struct File {
        std::optional<std::string> durable;  // none while the file does not exist
        std::size_t folded = 0;              // the changes before this one are in `durable`
        std::size_t syncedTo = 0;            // and so are those before this one, once folded
        bool exists = false;                 // at the cut
    };

    static void Apply(std::optional<std::string>& image, const DiskChange& change, std::int64_t length);

    std::vector<DiskChange> changes_;
    std::vector<std::string> names_;
    std::vector<File> files_;
    std::vector<std::size_t> unsynced_;
    std::size_t point_ = 0;
};

}  // namespace playtest
