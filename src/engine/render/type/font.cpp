/*
 * Turns characters into cropped white bitmaps and size-independent advances through SDL_ttf. The
 * constructor reads the font file into memory, and faces are opened from those bytes on demand,
 * one for each pair of size and outline, and then kept. Presence and advances are asked of one
 * large measuring face, while bitmaps come from faces of the requested size. SDL_ttf goes on
 * reading from the bytes, so they must stay unchanged while a face is open.
 */
#include "engine/render/type/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "platform/whole_file.h"

namespace engine {
namespace {

constexpr int kMeasuringSize = 1000;

// The inked part of a rendered glyph whose pen stands at `pen` on the surface.
GlyphBitmap Cropped(const SDL_Surface& surface, glm::ivec2 pen) {
    // The pitch counts bytes and a blended pixel has four. The text is drawn in plain white, so
    // alpha alone tells how much ink there is.
    const auto coverage = [&](int x, int y) -> std::uint8_t {
        return static_cast<const Uint32*>(surface.pixels)[y * surface.pitch / 4 + x] >> surface.format->Ashift;
    };
    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (coverage(x, y) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = y;
        }
    }
    // Without ink, as for a space, right is still -1, and the glyph stays empty.
    if (right < left) return {};

    // One clear pixel all round keeps the edges smooth under filtering.
    GlyphBitmap glyph{Bitmap(right - left + 3, bottom - top + 3), {left - 1 - pen.x, pen.y - top + 1}};
    // Ink in columns 4 to 9 with the pen at 2 gives a bitmap 8 wide, its ink in columns 1 to 6,
    // and a corner at x = 1.
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const std::uint8_t ink = coverage(x, y);
            glyph.bitmap.at(x - left + 1, y - top + 1) = {ink, ink, ink, ink};
        }
    }
    return glyph;
}

}  // namespace

struct Font::Face {
    Face(const std::string& bytes, int pixelsPerEm, int outline) {
        // The stream does not copy the bytes, and the 1 has SDL_ttf close it. TTF_Init counts its
        // calls, so each face pairs it with a TTF_Quit.
        if (TTF_Init() == 0) font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), bytes.size()), 1, pixelsPerEm);
        if (!font) throw std::runtime_error("the font is missing or damaged");
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        TTF_SetFontOutline(font, outline);
    }
    ~Face() {
        TTF_CloseFont(font);
        TTF_Quit();
    }

    TTF_Font* font = nullptr;
};

Font::Font(const std::filesystem::path& file) {
    const auto refuse = [&](std::string_view what) {
        throw std::runtime_error("The game's font " + file.string() + " " + std::string(what) +
                                 ", and no word can be shown without it. Build or install the game again.");
    };
    std::optional<std::string> bytes = platform::ReadWholeFile(file);
    if (!bytes) refuse("is missing");
    bytes_ = std::move(*bytes);
    try {
        // Opening the measuring face now lets a damaged file fail here and not at the first word.
        FaceOf(kMeasuringSize, 0);
    } catch (const std::runtime_error&) {
        refuse("is damaged");
    }
}

// Face is complete only in this file, and destroying the map of faces needs that.
Font::~Font() = default;

bool Font::Has(char32_t code) { return TTF_GlyphIsProvided32(FaceOf(kMeasuringSize, 0).font, code); }

float Font::Advance(char32_t code) {
    const auto [entry, isNew] = advances_.try_emplace(code);
    if (isNew) {
        int advance = 0;
        TTF_GlyphMetrics32(FaceOf(kMeasuringSize, 0).font, code, nullptr, nullptr, nullptr, nullptr, &advance);
        // An advance of 560 at size 1000 is 0.56 em.
        entry->second = float(advance) / kMeasuringSize;
    }
    return entry->second;
}

GlyphBitmap Font::Rasterise(char32_t code, int pixelsPerEm, int outline) {
    TTF_Font* plain = FaceOf(pixelsPerEm, 0).font;
    int left = 0, top = 0;
    TTF_GlyphMetrics32(plain, code, &left, nullptr, nullptr, &top, nullptr);
    // A glyph that reaches left of its pen pushes the pen right: with left = -3 and an outline of
    // 2 the pen stands at x = 5.
    const glm::ivec2 pen(std::max(0, -left) + outline, std::max(TTF_FontAscent(plain), top) + outline);

    SDL_Surface* surface = TTF_RenderGlyph32_Blended(FaceOf(pixelsPerEm, outline).font, code, {255, 255, 255, 255});
    if (!surface) return {};
    GlyphBitmap glyph = Cropped(*surface, pen);
    SDL_FreeSurface(surface);
    return glyph;
}

Font::Face& Font::FaceOf(int pixelsPerEm, int outline) {
    // If opening the face throws, the entry stays null and the next call tries again.
    auto& face = faces_[{pixelsPerEm, outline}];
    if (!face) face = std::make_unique<Face>(bytes_, pixelsPerEm, outline);
    return *face;
}

}  // namespace engine
