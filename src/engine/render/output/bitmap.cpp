/*
 * Checks and decodes PNG data into premultiplied bitmaps, writes bitmaps out as PNG, and pads them
 * for the atlas. Decoding brings the picture to RGBA32 first, because the steps after that read
 * the surface as an array of Pixel. A surface laid over a bitmap borrows its memory, so it must
 * not outlive the bitmap.
 */
#include "engine/render/output/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "platform/asset_files.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Shares the bitmap's pixels.
Surface SurfaceOver(const Bitmap& bitmap) {
    return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                                               32, bitmap.width * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface};
}

void Premultiply(SDL_Surface& surface) {
    for (Pixel& pixel : std::span(static_cast<Pixel*>(surface.pixels), surface.w * surface.h)) {
        if (pixel.a == 255) continue;
        const auto scaled = [&](unsigned channel) {
            // Rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
        };
        pixel = pixel.a == 0 ? Pixel{} : Pixel{scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet get no size rather than a negative one: spans 0 to 10 and 20 to
    // 25 give left 20, right 10, width 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void PreparePngDecoder() { IMG_Init(IMG_INIT_PNG); }

Bitmap DecodePng(std::string_view png, float widest) {
    // The decoder would say what it found on the terminal, without the file's name.
    if (!platform::PngFault(png).empty()) return {};
    Surface surface(IMG_Load_RW(SDL_RWFromConstMem(png.data(), png.size()), true), SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) {
        SDL_TLSCleanup();  // frees the error text, which SDL does by itself only on threads that it has started
        return {};
    }
    // Before the shrinking, so that clear pixels bring no colour of their own into the average.
    Premultiply(*surface);

    // A width of 101 with `widest` 100.5 is left alone, since shrinking would round up to 101
    // again. An infinite `widest` never shrinks.
    const float share = surface->w > std::ceil(widest) ? widest / surface->w : 1;
    Bitmap bitmap(std::ceil(surface->w * share), std::ceil(surface->h * share));
    if (share < 1) {
        SDL_SoftStretchLinear(surface.get(), nullptr, SurfaceOver(bitmap).get(), nullptr);
    } else {
        std::copy_n(static_cast<const Pixel*>(surface->pixels), bitmap.pixels.size(), bitmap.pixels.data());
    }
    return bitmap;
}

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    return IMG_SavePNG(SurfaceOver(bitmap).get(), file.c_str()) == 0;
}

Bitmap Bordered(const Bitmap& bitmap) {
    Bitmap result(bitmap.width + 2, bitmap.height + 2);
    for (int y = 0; y < result.height; ++y) {
        // From a bitmap two rows high, rows 0 and 1 take source row 0, rows 2 and 3 source row 1.
        const Pixel* row = &bitmap.at(0, std::clamp(y - 1, 0, bitmap.height - 1));
        result.at(0, y) = row[0];
        std::copy_n(row, bitmap.width, &result.at(1, y));
        result.at(result.width - 1, y) = row[bitmap.width - 1];
    }
    return result;
}

}  // namespace engine
