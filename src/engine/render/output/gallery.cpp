#include "engine/render/output/gallery.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "engine/render/catalogue.h"
#include "engine/render/type/font.h"
#include "platform/log.h"

namespace engine {
namespace {

// Bilinear filtering skips pixels once a picture is shown at less than half its size, so on a screen below this scale
// the denser pictures are halved as they load.
constexpr float kSmallScreenScale = 0.7f;
constexpr float kDensePicture = 1.25f;  // its pixels to the canvas pixel
constexpr unsigned kMostDecoders = 8;
constexpr int kDotSide = 64;

Bitmap Decode(const PictureInfo* info, bool smallScreen) {
    if (info == nullptr) return {};
    Bitmap bitmap = LoadPng(info->file);
    return smallScreen && bitmap.width > info->size.x * kDensePicture ? Halved(bitmap) : std::move(bitmap);
}

std::vector<Bitmap> DecodeAll(const std::vector<const PictureInfo*>& pictures, bool smallScreen) {
    std::vector<Bitmap> bitmaps(pictures.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> decoders(std::clamp(std::thread::hardware_concurrency(), 1u, kMostDecoders));
    for (std::jthread& decoder : decoders) {
        decoder = std::jthread([&] {
            for (std::size_t i = next++; i < pictures.size(); i = next++) bitmaps[i] = Decode(pictures[i], smallScreen);
        });
    }
    decoders.clear();
    return bitmaps;
}

Pixel WhiteWithAlpha(std::uint8_t alpha) { return {alpha, alpha, alpha, alpha}; }

Bitmap SoftDot() {
    Bitmap bitmap(kDotSide, kDotSide);
    for (int y = 0; y < kDotSide; ++y) {
        for (int x = 0; x < kDotSide; ++x) {
            const Vec2 offset = Vec2(x, y) / ((kDotSide - 1) / 2.f) - 1.f;
            const float closeness = std::max(0.f, 1 - glm::dot(offset, offset));
            bitmap.at(x, y) = WhiteWithAlpha(std::lround(255 * closeness * closeness));
        }
    }
    return bitmap;
}

}  // namespace

void Gallery::Restock(const std::unordered_set<Name>& pictures, float scale) {
    smallScreen_ = scale < kSmallScreenScale;
    pictures_.clear();
    glyphs_.clear();
    dot_.reset();
    atlas_.Clear();

    // In the order of their names, pictures that are drawn together tend to share a page.
    std::vector<Name> names(pictures.begin(), pictures.end());
    std::ranges::sort(names, {}, &Name::str);
    std::vector<const PictureInfo*> infos;
    for (Name name : names) infos.push_back(FindPicture(name));
    PreparePngDecoder();
    const std::vector<Bitmap> bitmaps = DecodeAll(infos, smallScreen_);
    for (std::size_t i = 0; i < names.size(); ++i) Hang(names[i], bitmaps[i]);
}

bool Gallery::Suits(float scale) const { return smallScreen_ == (scale < kSmallScreenScale); }

Skin& Gallery::picture(Name name) {
    const auto found = pictures_.find(name);
    return found != pictures_.end() ? found->second : Hang(name, Decode(FindPicture(name), smallScreen_));
}

Skin& Gallery::dot() {
    if (!dot_) dot_ = Skin{atlas_.Add(SoftDot()), {Vec2(-kDotSide / 2), Vec2(kDotSide / 2)}};
    return *dot_;
}

const Region& Gallery::silhouette(Skin& skin) {
    if (skin.mask.empty()) return skin.silhouette ? *skin.silhouette : skin.region;
    Bitmap bitmap(skin.maskSize.x, skin.maskSize.y);
    std::ranges::transform(std::exchange(skin.mask, {}), bitmap.pixels.begin(), WhiteWithAlpha);
    return skin.silhouette.emplace(atlas_.Add(bitmap));
}

const Glyph& Gallery::glyph(char32_t code, int pixelsPerEm, int outline) {
    const auto [entry, isNew] = glyphs_.try_emplace(std::uint64_t{code} << 32 | pixelsPerEm << 16 | outline);
    if (isNew) {
        const auto [bitmap, corner] = GameFont().Rasterise(code, pixelsPerEm, outline);
        const Vec2 min(corner.x, corner.y - bitmap.height), max(corner.x + bitmap.width, corner.y);
        entry->second = {atlas_.Add(bitmap), {min / float(pixelsPerEm), max / float(pixelsPerEm)}};
    }
    return entry->second;
}

Skin& Gallery::Hang(Name name, const Bitmap& bitmap) {
    Skin& skin = pictures_[name];
    if (bitmap.empty()) {
        platform::LogError("cannot load the picture " + name.str());
        return skin;
    }
    const PictureInfo& info = *FindPicture(name);
    skin = {atlas_.Add(bitmap), {-info.pivot, info.size - info.pivot}, {bitmap.width, bitmap.height}};
    skin.mask.resize(bitmap.pixels.size());
    std::ranges::transform(bitmap.pixels, skin.mask.begin(), &Pixel::a);
    return skin;
}

}  // namespace engine
