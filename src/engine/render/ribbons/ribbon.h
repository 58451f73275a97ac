#pragma once

#include <span>

#include "engine/scene/graphic.h"

namespace engine {

// The base of lines, trails and bolts: a band along points of the world. Its picture's bottom lies at the first point
// and its top at the last; without one it has soft edges.
class Ribbon : public Graphic {
public:
    void Bind(Binder& bind) override;
    void SetPicture(Picture picture) override { picture_ = picture; }

    float width() const { return width_; }  // world units
    void SetWidth(float width) { width_ = width; }

protected:
    static constexpr float kJumpDistance = 2;  // a longer move in one frame is a jump, not motion

    void DrawAlong(Painter& painter, std::span<const Vec2> points) const;

    float taper_ = 1;  // the width at the last point, as a share of that at the first
    Color endTint_ = kWhite;

private:
    void DrawBand(Painter& painter, std::span<const Vec2> points, Picture picture, float width) const;

    Picture picture_;
    float width_ = 0.1f;
    float core_ = 0;  // the share of the width that a white band covers
};

}  // namespace engine
