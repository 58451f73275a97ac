/*
 * Rasterises textured quads in memory, straight into a bitmap that the caller owns. Draw splits a
 * quad into two triangles. Their corners are snapped to whole subpixels, integer areas tell which
 * pixel centres they cover, and the same areas then weigh texture coordinates and colours. The
 * filtered texel times the vertex colour is blended over the target. Coverage is kept in integers
 * because float rounding could leave gaps or doubled pixels along a shared edge.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/output/device.h"

namespace engine {
namespace {

// Corners snap to this fraction of a pixel, so that neighbouring triangles share their edge exactly.
constexpr int kSubpixels = 256;
// Bounds the integers: a corner reaches at most 256 million subpixels, which fits an int, and the
// products in Area stay near 5e17, well within 64 bits.
constexpr float kFarthestPixel = 1e6f;
constexpr std::uint8_t Pixel::*kChannels[] = {&Pixel::r, &Pixel::g, &Pixel::b, &Pixel::a};

using Channels = std::array<float, 4>;

struct Point {
    explicit Point(glm::vec2 position) : x(Snap(position.x)), y(Snap(position.y)) {}
    // The centre of the pixel: column 3 gives 3 * 256 + 128 = 896.
    Point(int column, int row) : x(column * kSubpixels + kSubpixels / 2), y(row * kSubpixels + kSubpixels / 2) {}

    static std::int64_t Snap(float value) {
        return std::isnan(value) ? 0 : std::llround(std::clamp(value, -kFarthestPixel, kFarthestPixel) * kSubpixels);
    }

    std::int64_t x, y;
};

// Twice the signed area of the triangle.
std::int64_t Area(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Of two triangles that share an edge, just one covers the pixels that lie exactly on it.
bool Covers(std::int64_t area, Point from, Point to) {
    // Corners run clockwise on the screen, so a point on an edge counts if the edge goes up or,
    // when level, to the right. Two neighbours walk their common edge in opposite directions, so
    // one passes and the other fails.
    return area > 0 || (area == 0 && (to.y < from.y || (to.y == from.y && to.x > from.x)));
}

struct BitmapTexture : Texture {
    BitmapTexture(int width, int height) : pixels(width, height) {}

    void Write(int x, int y, const Bitmap& bitmap) override {
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(&bitmap.at(0, row), bitmap.width, &pixels.at(x, y + row));
        }
    }

    Channels Sample(float u, float v) const {
        // Texel centres lie at halves: u = 0.5 on a width of 4 gives x = 1.5, midway between
        // texels 1 and 2. The clamp repeats the border texels outwards.
        const float x = std::clamp(u * pixels.width - 0.5f, 0.f, pixels.width - 1.f);
        const float y = std::clamp(v * pixels.height - 0.5f, 0.f, pixels.height - 1.f);
        const int left = x, right = std::min(left + 1, pixels.width - 1);
        const int top = y, bottom = std::min(top + 1, pixels.height - 1);
        const Pixel a = pixels.at(left, top), b = pixels.at(right, top);
        const Pixel c = pixels.at(left, bottom), d = pixels.at(right, bottom);
        const auto filtered = [&](std::uint8_t Pixel::*channel) {
            const float upper = a.*channel + (b.*channel - a.*channel) * (x - left);
            const float lower = c.*channel + (d.*channel - c.*channel) * (x - left);
            return upper + (lower - upper) * (y - top);
        };
        return {filtered(&Pixel::r), filtered(&Pixel::g), filtered(&Pixel::b), filtered(&Pixel::a)};
    }

    Bitmap pixels;
};

void Blend(Pixel& target, const Channels& source) {
    const float kept = 1 - source[3] / 255;
    // With alpha 0 the target is kept whole and light adds up, so 100 on 200 has to stop at 255.
    const auto over = [&](float added, int old) { return std::min(255.f, added + old * kept + 0.5f); };
    target.r = over(source[0], target.r);
    target.g = over(source[1], target.g);
    target.b = over(source[2], target.b);
}

class BitmapDevice : public Device {
public:
    explicit BitmapDevice(Bitmap& target) : target_(target) {}

    glm::ivec2 size() const override { return {target_.width, target_.height}; }

    std::unique_ptr<Texture> CreateTexture(int width, int height) override {
        return std::make_unique<BitmapTexture>(width, height);
    }

    void Clear() override { std::ranges::fill(target_.pixels, Pixel{0, 0, 0, 255}); }

    void Draw(Texture& texture, const PixelRect& clip, std::span<const Vertex> quads) override {
        // The cast checks nothing: the texture has to come from this kind of device.
        const auto& source = static_cast<const BitmapTexture&>(texture);
        const PixelRect inside = Intersection(clip, {0, 0, target_.width, target_.height});
        for (std::size_t i = 0; i < quads.size(); i += 4) {
            Triangle(source, inside, quads[i], quads[i + 1], quads[i + 2]);
            Triangle(source, inside, quads[i], quads[i + 2], quads[i + 3]);
        }
    }

private:
    void Triangle(const BitmapTexture& texture, const PixelRect& clip, Vertex a, Vertex b, Vertex c) {
        // Turns the triangle so that its area is positive, as Covers expects.
        if (Area(Point(a.position), Point(b.position), Point(c.position)) < 0) std::swap(b, c);
        const Point pa(a.position), pb(b.position), pc(c.position);
        const float area = Area(pa, pb, pc);
        if (area == 0) return;

        const auto [left, right] = std::minmax<int>({int(pa.x), int(pb.x), int(pc.x)});
        const auto [top, bottom] = std::minmax<int>({int(pa.y), int(pb.y), int(pc.y)});
        // Division cuts off fractions, hence the 2: corners at 255 and 257 give column 0 and a
        // width of 0, yet the triangle reaches into column 1.
        const PixelRect box = Intersection(clip, {left / kSubpixels, top / kSubpixels, (right - left) / kSubpixels + 2,
                                                  (bottom - top) / kSubpixels + 2});
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x) {
                const Point p(x, y);
                const std::int64_t nearA = Area(pb, pc, p), nearB = Area(pc, pa, p), nearC = Area(pa, pb, p);
                if (!Covers(nearA, pb, pc) || !Covers(nearB, pc, pa) || !Covers(nearC, pa, pb)) continue;

                // The area opposite a corner is that corner's weight; `a` gets what remains to 1.
                const float toB = nearB / area, toC = nearC / area;
                const auto mix = [&](float atA, float atB, float atC) {
                    return atA + (atB - atA) * toB + (atC - atA) * toC;
                };
                Channels color = texture.Sample(mix(a.uv.x, b.uv.x, c.uv.x), mix(a.uv.y, b.uv.y, c.uv.y));
                for (int i = 0; i < 4; ++i) {
                    // Both factors run to 255, so one 255 is divided out: 200 times 51 gives 40.
                    color[i] *= mix(a.color.*kChannels[i], b.color.*kChannels[i], c.color.*kChannels[i]) * (1.f / 255);
                }
                Blend(target_.at(x, y), color);
            }
        }
    }

    Bitmap& target_;
};

}  // namespace

std::unique_ptr<Device> MakeBitmapDevice(Bitmap& target) { return std::make_unique<BitmapDevice>(target); }

}  // namespace engine
