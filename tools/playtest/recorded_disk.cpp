#include "playtest/recorded_disk.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace playtest {
namespace {

using Kind = DiskChange::Kind;

RecordedDisk* current = nullptr;
sqlite3_vfs* system = nullptr;  // the default before
sqlite3_vfs recording;

// Ours, followed by the system's file.
struct File {
    sqlite3_file base;
    int recorded;  // the file's number, or -1
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Ours(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Ours(file)->real(); }

template <auto member, class... Arguments>
int Pass(sqlite3_file* file, Arguments... arguments) {
    sqlite3_file* real = Real(file);
    return (real->pMethods->*member)(real, arguments...);
}

int Write(sqlite3_file* file, const void* bytes, int length, sqlite3_int64 offset) {
    const auto write = [&] { return Pass<&sqlite3_io_methods::xWrite>(file, bytes, length, offset); };
    if (Ours(file)->recorded < 0) return write();
    return current->Record(Ours(file)->recorded, Kind::written, write, offset,
                           std::string(static_cast<const char*>(bytes), length));
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    const auto truncate = [&] { return Pass<&sqlite3_io_methods::xTruncate>(file, size); };
    if (Ours(file)->recorded < 0) return truncate();
    return current->Record(Ours(file)->recorded, Kind::truncated, truncate, size);
}

int Sync(sqlite3_file* file, int flags) {
    const auto sync = [&] { return Pass<&sqlite3_io_methods::xSync>(file, flags); };
    if (Ours(file)->recorded < 0) return sync();
    return current->Sync(Ours(file)->recorded, sync);
}

void Barrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }

const sqlite3_io_methods methods = {
    .iVersion = 3,
    .xClose = Pass<&sqlite3_io_methods::xClose>,
    .xRead = Pass<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    .xWrite = Write,
    .xTruncate = Truncate,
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
    File* ours = Ours(file);
    ours->recorded = name != nullptr ? current->FileNamed(name) : -1;
    const auto open = [&] {
        const int result = system->xOpen(system, name, ours->real(), flags, outFlags);
        file->pMethods = ours->real()->pMethods != nullptr ? &methods : nullptr;
        return result;
    };
    if (ours->recorded < 0) return open();
    return current->Record(ours->recorded, Kind::opened, open);
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    const auto remove = [&] { return system->xDelete(system, name, syncFolder); };
    const int recorded = current->FileNamed(name);
    if (recorded < 0) return remove();
    return current->Record(recorded, Kind::removed, remove);
}

}  // namespace

RecordedDisk::RecordedDisk(std::filesystem::path folder)
    : folder_(std::filesystem::weakly_canonical(std::filesystem::absolute(folder)).string() + '/') {
    if (current != nullptr) throw std::logic_error("there is one RecordedDisk at a time");
    system = sqlite3_vfs_find(nullptr);
    if (system->iVersion < 1) throw std::runtime_error("the database's files lack what a recorded disk needs");
    recording = *system;  // whose own calls read its data, such as the way it locks
    recording.zName = "recorded-disk";
    recording.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
    recording.xOpen = Open;
    recording.xDelete = Delete;
    current = this;
    sqlite3_vfs_register(&recording, 1);
}

RecordedDisk::~RecordedDisk() {
    sqlite3_vfs_unregister(&recording);
    sqlite3_vfs_register(system, 1);
    current = nullptr;
}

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
    if (!name.starts_with(folder_) || name.find('/', folder_.size()) != std::string_view::npos) return -1;
    const std::lock_guard lock(mutex_);
    const auto known = std::ranges::find(files_, name.substr(folder_.size()));
    if (known != files_.end()) return static_cast<int>(known - files_.begin());
    files_.emplace_back(name.substr(folder_.size()));
    return static_cast<int>(files_.size()) - 1;
}

PowerCut::PowerCut(const RecordedDisk& disk) : changes_(disk.changes()), names_(disk.files()), files_(names_.size()) {}

void PowerCut::At(std::size_t point) {
    if (point < point_ || point > changes_.size()) throw std::logic_error("a power cut goes back, or past the record");
    for (; point_ < point; ++point_) {
        const DiskChange& change = changes_[point_];
        File& file = files_[change.file];
        switch (change.kind) {
            case Kind::synced: file.syncedTo = std::max(file.syncedTo, change.since); break;
            case Kind::opened:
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
            if (image.value().size() < end) image->resize(end);
            image->replace(change.offset, count, change.bytes, 0, count);
            break;
        }
        default: break;
    }
}

}  // namespace playtest
