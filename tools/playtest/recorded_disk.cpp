/*
 * Stands between SQLite and the real files, logs what SQLite changes in one folder, and replays
 * that log to show what a power cut could leave. A call looks up its file's number, makes the real
 * change and, if that succeeds, adds an entry to the log. PowerCut works on a copy of the log: At
 * moves the cut forward, folds what is durable into each file's image and lists the rest, and
 * Files then builds the contents for one choice of what landed. At has to come before Files, since
 * no file exists until the cut has passed its opening.
 */
#include "playtest/recorded_disk.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace playtest {
namespace {

using Kind = DiskChange::Kind;

// SQLite calls the file methods as plain functions with no object of ours at hand, so they reach
// the recorder through this pointer. Open and Delete use it even for files outside the folder.
RecordedDisk* current = nullptr;

// Each file's tag is its number in the record, or -1 for one outside the folder.
int Write(sqlite3_file* file, const void* bytes, int length, sqlite3_int64 offset) {
    const auto write = [&] { return WrappedFiles::Pass<&sqlite3_io_methods::xWrite>(file, bytes, length, offset); };
    const int recorded = WrappedFiles::Tag(file);
    if (recorded < 0) return write();
    // The bytes are copied because SQLite's buffer is only lent for the length of the call.
    return current->Record(recorded, Kind::written, write, offset,
                           std::string(static_cast<const char*>(bytes), length));
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    const auto truncate = [&] { return WrappedFiles::Pass<&sqlite3_io_methods::xTruncate>(file, size); };
    const int recorded = WrappedFiles::Tag(file);
    if (recorded < 0) return truncate();
    return current->Record(recorded, Kind::truncated, truncate, size);
}

int Sync(sqlite3_file* file, int flags) {
    const auto sync = [&] { return WrappedFiles::Pass<&sqlite3_io_methods::xSync>(file, flags); };
    const int recorded = WrappedFiles::Tag(file);
    if (recorded < 0) return sync();
    return current->Sync(recorded, sync);
}

const sqlite3_io_methods methods = [] {
    sqlite3_io_methods recording = WrappedFiles::Passing();
    recording.xWrite = Write;
    recording.xTruncate = Truncate;
    recording.xSync = Sync;
    return recording;
}();

int Open(sqlite3_filename name, sqlite3_file* file, const std::function<int()>& open) {
    // SQLite passes no name for a temporary file, which therefore counts as outside. The name gets
    // its number even if the opening then fails; with no entry in the log, such a file never
    // exists for PowerCut.
    const int recorded = WrappedFiles::Tag(file) = name != nullptr ? current->FileNamed(name) : -1;
    if (recorded < 0) return open();
    return current->Record(recorded, Kind::opened, open);
}

int Delete(const char* name, const std::function<int()>& remove) {
    const int recorded = current->FileNamed(name);
    if (recorded < 0) return remove();
    return current->Record(recorded, Kind::removed, remove);
}

}  // namespace

// The closing slash keeps a neighbour out: with "/tmp/a/" as the prefix, "/tmp/ab/x" does not
// match.
RecordedDisk::RecordedDisk(std::filesystem::path folder)
    : folder_(std::filesystem::weakly_canonical(std::filesystem::absolute(folder)).string() + '/'),
      wrapped_("recorded-disk", methods, {.open = Open, .remove = Delete}) {
    current = this;
}

RecordedDisk::~RecordedDisk() { current = nullptr; }

std::size_t RecordedDisk::now() const {
    const std::lock_guard lock(mutex_);
    return changes_.size();
}

std::vector<DiskChange> RecordedDisk::changes() const {
    const std::lock_guard lock(mutex_);
    return changes_;
}

std::vector<std::string> RecordedDisk::files() const {
    const std::lock_guard lock(mutex_);
    return files_;
}

int RecordedDisk::Record(int file, DiskChange::Kind kind, const std::function<int()>& change, std::int64_t offset,
                         std::string bytes) {
    // The lock covers both the change and its entry. It is not recursive, so `change` must not
    // call back into the recorder.
    const std::lock_guard lock(mutex_);
    const int result = change();
    if (result == SQLITE_OK)
        changes_.push_back({.kind = kind, .file = file, .offset = offset, .bytes = std::move(bytes)});
    return result;
}

// A sync takes its time, and other changes may be made meanwhile: they are not sure to be on the disk when it ends.
int RecordedDisk::Sync(int file, const std::function<int()>& sync) {
    std::size_t begun = 0;
    {
        // The lock is dropped during the sync itself, so other threads can go on writing. If 7
        // changes are logged, the beginning becomes entry 7; a write made meanwhile is 8, and the
        // end is 9 with `since` 7, which vouches for entries 0 to 6 and not for 8. A failed sync
        // leaves just its beginning and makes nothing durable.
        const std::lock_guard lock(mutex_);
        begun = changes_.size();
        changes_.push_back({.kind = Kind::syncBegun, .file = file});
    }
    const int result = sync();
    const std::lock_guard lock(mutex_);
    if (result == SQLITE_OK) changes_.push_back({.kind = Kind::synced, .file = file, .since = begun});
    return result;
}

int RecordedDisk::FileNamed(const char* path) {
    const std::string_view name(path);
    // Only files directly in the folder count; one in a subfolder gets -1.
    if (!name.starts_with(folder_) || name.find('/', folder_.size()) != std::string_view::npos) return -1;
    const std::lock_guard lock(mutex_);
    // Names are only ever appended, so a number stays good, also for a file that is removed and
    // made again.
    const auto known = std::ranges::find(files_, name.substr(folder_.size()));
    if (known != files_.end()) return static_cast<int>(known - files_.begin());
    files_.emplace_back(name.substr(folder_.size()));
    return static_cast<int>(files_.size()) - 1;
}

// The changes are copied before the names. A file is named before its first change is logged, so
// every number in the copied changes has its name even if recording goes on in between.
PowerCut::PowerCut(const RecordedDisk& disk) : changes_(disk.changes()), names_(disk.files()), files_(names_.size()) {}

void PowerCut::At(std::size_t point) {
    if (point < point_ || point > changes_.size()) throw std::logic_error("a power cut goes back, or past the record");
    for (; point_ < point; ++point_) {
        const DiskChange& change = changes_[point_];
        File& file = files_[change.file];
        switch (change.kind) {
            // Syncs may overlap and end out of order, and one that began earlier must not take
            // back what a later one made durable.
            case Kind::synced: file.syncedTo = std::max(file.syncedTo, change.since); break;
            case Kind::opened:
                // Only an opening that creates the file counts as durable at once; opening an
                // existing one says nothing about its pending writes.
                if (!file.exists) file.syncedTo = point_ + 1;
                file.exists = true;
                break;
            case Kind::removed:
                file.syncedTo = point_ + 1;
                file.exists = false;
                break;
            default: break;
        }
    }
    for (File& file : files_) {
        const int number = static_cast<int>(&file - files_.data());
        // `syncedTo` never passes the cut, so nothing later is folded in. With one file and the
        // entries opened, written, syncBegun, synced since 2, written, a cut at 5 folds 0 and 1
        // and leaves 4 unsynced.
        for (; file.folded < file.syncedTo; ++file.folded)
            if (changes_[file.folded].file == number) Apply(file.durable, changes_[file.folded], -1);
    }
    unsynced_.clear();
    std::size_t earliest = point_;
    for (const File& file : files_) earliest = std::min(earliest, file.syncedTo);
    for (std::size_t index = earliest; index < point_; ++index) {
        const DiskChange& change = changes_[index];
        if (index < files_[change.file].syncedTo) continue;
        if (change.kind == Kind::written || change.kind == Kind::truncated) unsynced_.push_back(index);
    }
}

std::vector<std::pair<std::string, std::string>> PowerCut::Files(const Landing& landed) const {
    std::vector<std::pair<std::string, std::string>> left;
    for (std::size_t number = 0; number < files_.size(); ++number) {
        if (!files_[number].exists) continue;
        // Works on a copy, so one cut can be asked about many different landings.
        std::optional<std::string> image = files_[number].durable;
        for (const std::size_t index : unsynced_) {
            if (changes_[index].file != static_cast<int>(number)) continue;
            if (const std::optional<std::int64_t> length = landed(index)) Apply(image, changes_[index], *length);
        }
        left.emplace_back(names_[number], image.value_or(""));
    }
    return left;
}

void PowerCut::Apply(std::optional<std::string>& image, const DiskChange& change, std::int64_t length) {
    switch (change.kind) {
        case Kind::opened: image = image.value_or(""); break;
        case Kind::removed: image.reset(); break;
        case Kind::truncated: image.value().resize(change.offset); break;
        case Kind::written: {
            const std::size_t count =
                length < 0 ? change.bytes.size() : std::min<std::size_t>(length, change.bytes.size());
            const auto end = static_cast<std::size_t>(change.offset) + count;
            // A write beyond the end fills the gap with zero bytes, which `replace` needs, as it
            // throws when it starts past the end. Two bytes at 5 in a file of 3 make it 7 long,
            // with zeros at 3 and 4.
            if (image.value().size() < end) image->resize(end);
            image->replace(change.offset, count, change.bytes, 0, count);
            break;
        }
        default: break;
    }
}

}  // namespace playtest
