#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/output/bitmap.h"

namespace engine {

struct GlyphBitmap {
    Bitmap bitmap;        // white
    glm::ivec2 corner{};  // its top left, in pixels from the pen on the baseline, y up
};

class Font {
public:
    // Throws a std::runtime_error that names the file if it is missing or no font.
    explicit Font(const std::filesystem::path& file);
    ~Font();

    bool Has(char32_t code);
    // In ems, and the same at every size, so that text lays out alike in every window.
    float Advance(char32_t code);
    // With an outline the glyph is that many pixels fatter all round.
    GlyphBitmap Rasterise(char32_t code, int pixelsPerEm, int outline);

private:
    struct Face;
    Face& FaceOf(int pixelsPerEm, int outline);

    std::string bytes_;  // the whole file, so that a new glyph never waits for the disk
    std::map<std::pair<int, int>, std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, float> advances_;
};

}  // namespace engine
