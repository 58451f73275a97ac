/*
 * Reads and decodes PNG files in tasks of their own and hands the bitmaps over in queue order.
 * Restart launches one task that reads the files, AwaitFiles collects them, DecodeAhead begins
 * decoding near the front, and Take gives out the first. Tasks work on copies or on data moved
 * into them and never touch the queue's fields, which is why there are no locks.
 */
#include "engine/render/output/picture_queue.h"

#include <algorithm>
#include <ranges>

#include "engine/render/catalogue.h"
#include "platform/whole_file.h"

namespace engine {
namespace {

// How much is decoded at a time: enough to keep the cores busy, in little memory.
constexpr int kMostPicturesAhead = 12;
constexpr float kMostAreaAhead = 2 * kCanvasSize.x * kCanvasSize.y;

std::string FileOf(Name picture) {
    const PictureInfo* info = FindPicture(picture);
    return info != nullptr ? platform::ReadWholeFile(info->file).value_or("") : "";
}

Vec2 SizeOf(Name picture) {
    const PictureInfo* info = FindPicture(picture);
    return info != nullptr ? info->size : Vec2(1);
}

}  // namespace

void PictureQueue::Restart(const std::vector<Name>& names, float density) {
    PreparePngDecoder();
    density_ = density;
    // A future from std::async waits for its running task when destroyed, so this can block until
    // decoding under way has ended.
    entries_.clear();
    for (const Name name : names) entries_.push_back({name});
    files_.clear();
    reading_ = std::async([names] {
        Files files;
        for (const Name name : names) files[name] = FileOf(name);
        return files;
    });
}

void PictureQueue::AwaitFiles() {
    if (!reading_.valid()) return;
    Files files = reading_.get();
    for (const Entry& entry : entries_) {
        // Entries already begun have read the file themselves, so their copy is dropped here.
        if (!entry.bitmap.valid()) files_.insert(files.extract(entry.name));
    }
}

void PictureQueue::Hurry(const std::vector<Name>& names) {
    // Last name first, as each goes to the very front: A, B before a queue of C, B gives B, C and
    // then A, B, C.
    for (const Name name : names | std::views::reverse) {
        if (std::ranges::count(entries_, name, &Entry::name) == 0) entries_.push_back({name});
        const auto entry = std::ranges::find(entries_, name, &Entry::name);
        std::rotate(entries_.begin(), entry, entry + 1);
    }
}

void PictureQueue::DecodeAhead() {
    float area = 0;
    for (Entry& entry : entries_ | std::views::take(kMostPicturesAhead)) {
        // Tested before adding, so the first is begun however large it is.
        if (area >= kMostAreaAhead) break;
        area += SizeOf(entry.name).x * SizeOf(entry.name).y;
        Begin(entry);
    }
}

void PictureQueue::Begin(Entry& entry) {
    if (entry.bitmap.valid()) return;
    const float widest = SizeOf(entry.name).x * density_;
    entry.bitmap = std::async([name = entry.name, file = files_.extract(entry.name), widest]() mutable {
        return DecodePng(file ? std::move(file.mapped()) : FileOf(name), widest);
    });
}

bool PictureQueue::frontIsReady() const {
    // A deferred decoding also counts as ready; Take then runs it on the spot.
    return !empty() && entries_.front().bitmap.valid() &&
           entries_.front().bitmap.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

PictureQueue::Decoded PictureQueue::Take() {
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    Begin(entry);
    return {entry.name, entry.bitmap.get()};
}

}  // namespace engine
