#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace engine {

// Colour with premultiplied alpha, which filters without dark fringes. With alpha 0 it adds light.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// Rows of pixels, the top one first.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {}) : width(width), height(height), pixels(width * height, fill) {}

    Pixel& at(int x, int y) { return pixels[y * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[y * width + x]; }
    bool empty() const { return pixels.empty(); }

    int width = 0, height = 0;
    std::vector<Pixel> pixels;
};

// Once this has been called, several threads can decode at the same time.
void PreparePngDecoder();
// Empty if `png` is no picture. One that is wider than `widest` is shrunk, and loses pixels below half of its size.
Bitmap DecodePng(std::string_view png, float widest);
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file);

// Repeats the outermost pixels once all round, so that filtering never reaches a neighbour in the atlas.
Bitmap Bordered(const Bitmap& bitmap);

}  // namespace engine
