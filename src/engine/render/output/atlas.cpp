/*
 * Bitmaps are packed into shared square pages, and one too large for a page gets a texture of its
 * own. Add tries the pages in order and opens another when none has room. Each page also holds a
 * small white patch for plain colour. Clear makes all regions given out before it invalid.
 */
#include "engine/render/output/atlas.h"

#include <array>
#include <optional>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace engine {
namespace {

constexpr int kPageSide = 2048;
// The largest bitmap takes 2042 pixels with its border, and the white patch 4, so both fit into
// 2048.
constexpr int kLargestShared = kPageSide - 8;  // leaves room for its border and the white patch

}  // namespace

// The packer keeps pointers into `nodes` and into itself, so a page must not be moved or copied
// once set up.
struct Atlas::Page {
    std::optional<Region> Place(const Bitmap& bitmap) {
        stbrp_rect place{};
        place.w = bitmap.width + 2;
        place.h = bitmap.height + 2;
        if (!stbrp_pack_rects(&packer, &place, 1)) return std::nullopt;
        texture->Write(place.x, place.y, Bordered(bitmap));
        // The region leaves out the border of one pixel: a bitmap placed at (0, 0) starts at
        // 1/2048.
        return Region{texture.get(), glm::vec2(place.x + 1, place.y + 1) / float(kPageSide),
                      glm::vec2(bitmap.width, bitmap.height) / float(kPageSide)};
    }

    std::unique_ptr<Texture> texture;
    stbrp_context packer;
    std::array<stbrp_node, kPageSide> nodes;
    Region white;
};

Atlas::Atlas(Device& device) : device_(device) {}
Atlas::~Atlas() = default;

Region Atlas::Add(const Bitmap& bitmap) {
    if (bitmap.empty()) return {};
    if (std::max(bitmap.width, bitmap.height) > kLargestShared) {
        singles_.push_back(device_.CreateTexture(bitmap.width, bitmap.height));
        singles_.back()->Write(0, 0, bitmap);
        return {singles_.back().get(), {0, 0}, {1, 1}};
    }
    for (const auto& page : pages_) {
        if (const auto region = page->Place(bitmap)) return *region;
    }
    // A new page has room for any bitmap up to kLargestShared, so the result is not tested.
    return *AddPage().Place(bitmap);
}

Region Atlas::White(const Texture* preferred) {
    for (const auto& page : pages_) {
        if (page->texture.get() == preferred) return page->white;
    }
    return pages_.empty() ? AddPage().white : pages_.front()->white;
}

void Atlas::Clear() {
    // Page textures are kept for later pages, while the single ones, each of its own size, are
    // released.
    for (const auto& page : pages_) blanks_.push_back(std::move(page->texture));
    pages_.clear();
    singles_.clear();
}

Atlas::Page& Atlas::AddPage() {
    auto page = std::make_unique<Page>();
    if (blanks_.empty()) blanks_.push_back(device_.CreateTexture(kPageSide, kPageSide));
    page->texture = std::move(blanks_.back());
    blanks_.pop_back();
    // With as many nodes as the page is wide, the packer need not round widths up.
    stbrp_init_target(&page->packer, kPageSide, kPageSide, page->nodes.data(), page->nodes.size());
    // The patch goes in first, while the page is empty and Place cannot fail.
    page->white = *page->Place(Bitmap(2, 2, {255, 255, 255, 255}));
    return *pages_.emplace_back(std::move(page));
}

}  // namespace engine
