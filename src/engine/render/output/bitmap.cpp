#include "engine/render/output/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Shares the bitmap's pixels.
Surface SurfaceOver(const Bitmap& bitmap) {
    return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                                               32, bitmap.width * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface};
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void PreparePngDecoder() { IMG_Init(IMG_INIT_PNG); }

Bitmap LoadPng(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface) return {};

    Bitmap bitmap(surface->w, surface->h);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
        std::transform(row, row + bitmap.width, &bitmap.at(0, y), [](Pixel p) {
            const auto scaled = [&](int channel) { return static_cast<std::uint8_t>((channel * p.a + 127) / 255); };
            return p.a == 255 ? p : Pixel{scaled(p.r), scaled(p.g), scaled(p.b), p.a};
        });
    }
    SDL_FreeSurface(surface);
    return bitmap;
}

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    return IMG_SavePNG(SurfaceOver(bitmap).get(), file.c_str()) == 0;
}

Bitmap Shrunk(const Bitmap& bitmap, float share) {
    Bitmap result(std::ceil(bitmap.width * share), std::ceil(bitmap.height * share));
    SDL_SoftStretchLinear(SurfaceOver(bitmap).get(), nullptr, SurfaceOver(result).get(), nullptr);
    return result;
}

Bitmap Bordered(const Bitmap& bitmap) {
    Bitmap result(bitmap.width + 2, bitmap.height + 2);
    for (int y = 0; y < result.height; ++y) {
        const Pixel* row = &bitmap.at(0, std::clamp(y - 1, 0, bitmap.height - 1));
        result.at(0, y) = row[0];
        std::copy_n(row, bitmap.width, &result.at(1, y));
        result.at(result.width - 1, y) = row[bitmap.width - 1];
    }
    return result;
}

}  // namespace engine
