/*
 * Keeps pictures, glyphs and a soft dot on the atlas, and makes them when they are needed. Restock
 * empties the atlas and refills the queue; HangReady and HangMissed then move decoded bitmaps from
 * the queue to the atlas through HangNext. A picture that is asked for too early is noted, and
 * draws nothing until it has been hung. Regions die when the atlas is cleared, so the skins,
 * glyphs and dot are dropped with it.
 */
#include "engine/render/output/gallery.h"

#include <algorithm>
#include <utility>

#include "engine/render/catalogue.h"
#include "engine/render/type/font.h"
#include "platform/log.h"

namespace engine {
namespace {

// Pictures are kept at the first of these densities (their pixels to the canvas pixel) that is finer than the screen by
// the margin. More would waste memory, and shimmer: filtering skips pixels below half a picture's size.
constexpr float kDensities[] = {0.75f, 1};
constexpr float kSharpnessMargin = 1.3f;
constexpr float kLargeArea = 300 * 300;  // canvas pixels
constexpr int kDotSide = 64;

float DensityFor(float scale) {
    for (float density : kDensities) {
        // Scale 0.5 needs 0.65 and gets 0.75. Scale 0.9 needs 1.17, which is beyond the list, and
        // gets the full density, at which nothing is shrunk.
        if (density >= scale * kSharpnessMargin) return density;
    }
    return Gallery::kFullDensity;
}

bool IsLarge(Name picture) {
    const PictureInfo* info = FindPicture(picture);
    return info != nullptr && info->size.x * info->size.y > kLargeArea;
}

// The large ones first, for the small ones to fill their gaps; and by name, so that what is drawn together tends to
// share a page.
std::vector<Name> InPackingOrder(const std::unordered_set<Name>& pictures) {
    std::vector<Name> names(pictures.begin(), pictures.end());
    std::ranges::sort(names, {}, &Name::str);
    std::ranges::stable_partition(names, IsLarge);
    return names;
}

Pixel WhiteWithAlpha(std::uint8_t alpha) { return {alpha, alpha, alpha, alpha}; }

Bitmap SoftDot() {
    Bitmap bitmap(kDotSide, kDotSide);
    for (int y = 0; y < kDotSide; ++y) {
        for (int x = 0; x < kDotSide; ++x) {
            // Maps pixels 0 to 63 onto -1 to 1. Beyond the unit circle the closeness is 0, and
            // squaring it lets the spot fade out without a visible rim.
            const Vec2 offset = Vec2(x, y) / ((kDotSide - 1) / 2.f) - 1.f;
            const float closeness = std::max(0.f, 1 - glm::dot(offset, offset));
            bitmap.at(x, y) = WhiteWithAlpha(std::lround(255 * closeness * closeness));
        }
    }
    return bitmap;
}

}  // namespace

void Gallery::Restock(const std::unordered_set<Name>& pictures, float scale) {
    // Before the first call `stocked_` holds no set, which differs even from an empty one, so that
    // call goes through.
    if (pictures == stocked_ && Suits(scale)) return;
    stocked_ = pictures;
    density_ = DensityFor(scale);
    pictures_.clear();
    glyphs_.clear();
    dot_.reset();
    atlas_.Clear();
    queue_.Restart(InPackingOrder(pictures), density_);
}

bool Gallery::HangMissed() {
    const std::vector<Name> names = InPackingOrder(std::exchange(missed_, {}));
    for (const Name name : names) {
        if (!stocked_->empty() && !stocked_->contains(name)) platform::LogInfo("The scene does not name " + name.str());
    }
    // With the names at the front, the next names.size() pictures to be taken are just these.
    queue_.Hurry(names);
    for (std::size_t left = names.size(); left > 0; --left) {
        // Begins those behind as well, so that they decode while HangNext waits for the first.
        queue_.DecodeAhead();
        HangNext();
    }
    return !names.empty();
}

void Gallery::HangReady() {
    queue_.AwaitFiles();
    while (queue_.frontIsReady()) HangNext();
    queue_.DecodeAhead();
}

bool Gallery::Suits(float scale) const { return density_ == DensityFor(scale); }

Skin& Gallery::picture(Name name) {
    const auto found = pictures_.find(name);
    if (found != pictures_.end()) return found->second;
    missed_.insert(name);
    return blank_;
}

Skin& Gallery::dot() {
    if (!dot_) dot_ = Skin{atlas_.Add(SoftDot()), {Vec2(-kDotSide / 2), Vec2(kDotSide / 2)}};
    return *dot_;
}

const Region& Gallery::silhouette(Skin& skin) {
    // No mask means that the silhouette has been made already, or that the skin never had one,
    // like the dot, which is white anyway.
    if (skin.mask.empty()) return skin.silhouette ? *skin.silhouette : skin.region;
    Bitmap bitmap(skin.maskSize.x, skin.maskSize.y);
    std::ranges::transform(std::exchange(skin.mask, {}), bitmap.pixels.begin(), WhiteWithAlpha);
    return skin.silhouette.emplace(atlas_.Add(bitmap));
}

const Glyph& Gallery::glyph(char32_t code, int pixelsPerEm, int outline) {
    // The size sits above 16 bits of outline and below the character. An outline of 65536 or more
    // would spill into the size, and two glyphs could share a key.
    const auto [entry, isNew] = glyphs_.try_emplace(std::uint64_t{code} << 32 | pixelsPerEm << 16 | outline);
    if (isNew) {
        const auto [bitmap, corner] = GameFont().Rasterise(code, pixelsPerEm, outline);
        const Vec2 min(corner.x, corner.y - bitmap.height), max(corner.x + bitmap.width, corner.y);
        entry->second = {atlas_.Add(bitmap), {min / float(pixelsPerEm), max / float(pixelsPerEm)}};
    }
    return entry->second;
}

void Gallery::HangNext() {
    const auto [name, bitmap] = queue_.Take();
    // The entry is made even if decoding has failed, so that picture() finds it and does not ask
    // again.
    Skin& skin = pictures_[name];
    if (bitmap.empty()) return platform::LogError(DescribeUndecodable(name));
    const PictureInfo& info = *FindPicture(name);
    // The bounds come from the catalogue, so the density changes the sharpness but not the size on
    // the canvas.
    skin = {atlas_.Add(bitmap), {-info.pivot, info.size - info.pivot}, {bitmap.width, bitmap.height}};
    skin.mask.resize(bitmap.pixels.size());
    std::ranges::transform(bitmap.pixels, skin.mask.begin(), &Pixel::a);
}

}  // namespace engine
