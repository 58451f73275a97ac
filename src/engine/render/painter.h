#pragma once

#include <array>
#include <vector>

#include "engine/render/output/gallery.h"
#include "engine/scene/graphic.h"

namespace engine {

inline constexpr Rect kWholePicture{{0, 0}, {1, 1}};

struct Corner {
    Vec2 position;
    Vec2 part;  // the point of the picture: (0, 0) bottom left, (1, 1) top right
    Color tint = kWhite;
};
using Quad = std::array<Corner, 4>;  // going round

// How the world lies on the output.
struct View {
    Vec2 centre{0};  // the output pixel of the world's origin
    float pixelsPerUnit = 1;
    PixelRect clip;
};

// What a graphic draws with. It starts each graphic in its object's space, with its colour, flash and blending, and
// gathers quads into one draw call for as long as texture and clip stay the same.
class Painter {
public:
    Painter(Device& device, Gallery& gallery) : device_(device), gallery_(gallery) {}

    // For graphics
    float blend() const { return blend_; }  // how far the picture is from the last frame (0) to this one (1)
    const Pose& pose() const { return pose_; }
    void SetPose(const Pose& pose);
    void UseWorldSpace() { SetPose({}); }
    float pixelsPerLocalUnit() const;
    // Replaces the graphic's own colour; the opacity of its objects still counts.
    void SetColor(Color color);

    Gallery& gallery() const { return gallery_; }
    Skin& SkinOrDot(Picture picture) const { return picture ? gallery_.picture(picture.name) : gallery_.dot(); }
    Skin PlainSkin() const { return {gallery_.white(texture_)}; }

    void Draw(Skin& skin, const Quad& quad);
    void Draw(Skin& skin, const Rect& area, const Rect& part = kWholePicture);
    void Draw(const Region& region, const Quad& quad) { Add(region, quad, color_); }  // without the flash

    // For the renderer
    void BeginPicture(float blend);
    void Paint(const DrawItem& item, const View& view);
    void Flush();
    int drawCalls() const { return drawCalls_; }

private:
    void Add(const Region& region, const Quad& quad, Color color);
    Pixel Premultiplied(Color color) const;

    Device& device_;
    Gallery& gallery_;
    float blend_ = 1;
    int drawCalls_ = 0;

    View view_;
    Pose pose_;
    Vec2 xAxis_{0}, yAxis_{0}, origin_{0};  // the pose in output pixels
    Color color_ = kWhite;
    float opacity_ = 1;
    float flash_ = 0;
    bool additive_ = false;

    Texture* texture_ = nullptr;
    std::vector<Vertex> vertices_;
};

Quad QuadOf(const Rect& area, const Rect& part = kWholePicture, Color tint = kWhite);

}  // namespace engine
