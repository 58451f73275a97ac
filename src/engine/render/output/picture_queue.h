#pragma once

#include <deque>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/name.h"
#include "engine/render/output/bitmap.h"

namespace engine {

// Pictures on their way from file to bitmap. Other threads read all their files at once, and decode a few at a time.
class PictureQueue {
public:
    struct Decoded {
        Name name;
        Bitmap bitmap;  // empty if the picture is unknown or unreadable
    };

    // Begins anew with `names`. From now on pictures get at most `density` pixels to the canvas pixel.
    void Restart(const std::vector<Name>& names, float density);
    // After this, no picture in the queue needs the disk.
    void AwaitFiles();
    // Puts these at the front, in this order, whether they were in the queue or not.
    void Hurry(const std::vector<Name>& names);
    void DecodeAhead();

    bool empty() const { return entries_.empty(); }
    bool frontIsReady() const;
    // Waits for the first, if it has to.
    Decoded Take();

private:
    struct Entry {
        Name name;
        std::future<Bitmap> bitmap;  // valid once its decoding has begun
    };

    using Files = std::unordered_map<Name, std::string>;

    void Begin(Entry& entry);

    std::deque<Entry> entries_;
    std::future<Files> reading_;
    Files files_;  // of the entries whose decoding has not begun
    float density_ = 1;
};

}  // namespace engine
