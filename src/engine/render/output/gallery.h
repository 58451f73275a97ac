#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/math.h"
#include "engine/core/name.h"
#include "engine/render/output/atlas.h"
#include "engine/render/output/picture_queue.h"

namespace engine {

// A picture as it lies on the device.
struct Skin {
    Region region;
    Rect bounds;  // canvas pixels around its pivot

    // Its alpha is kept, so that the first hit flash reads no file.
    glm::ivec2 maskSize{0};
    std::vector<std::uint8_t> mask;
    std::optional<Region> silhouette;
};

struct Glyph {
    Region region;
    Rect bounds;  // ems around the pen
};

// The pictures and glyphs that a device holds.
class Gallery {
public:
    static constexpr float kFullDensity = std::numeric_limits<float>::infinity();

    explicit Gallery(Device& device) : atlas_(device) {}

    // Drops everything and sends for `pictures`, for a screen of `scale` output pixels to the canvas pixel. A
    // scene that is played again finds its pictures still there.
    void Restock(const std::unordered_set<Name>& pictures, float scale);
    bool Suits(float scale) const;
    // Waits for the pictures that have been asked for in vain, and answers whether there were any.
    bool HangMissed();
    // Hangs what has been decoded meanwhile, and begins the next few. The first call waits until every file is read.
    void HangReady();
    bool complete() const { return queue_.empty(); }

    // It has no texture until it has been hung. One that is unknown or unreadable is logged once, and never gets any.
    Skin& picture(Name name);
    Skin& dot();  // a soft white spot
    Region white(const Texture* preferred) { return atlas_.White(preferred); }
    const Region& silhouette(Skin& skin);
    const Glyph& glyph(char32_t code, int pixelsPerEm, int outline);

private:
    void HangNext();

    Atlas atlas_;
    float density_ = kFullDensity;
    std::optional<std::unordered_set<Name>> stocked_;
    PictureQueue queue_;
    std::unordered_set<Name> missed_;
    Skin blank_;
    std::unordered_map<Name, Skin> pictures_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::optional<Skin> dot_;
};

}  // namespace engine
