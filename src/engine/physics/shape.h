#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>

#include <optional>

#include "engine/core/math.h"

namespace engine {

// A box or a circle as it lies in the world.
class Shape {
public:
    Shape() = default;
    // `halfWidth` and `halfHeight` lead from the centre to the middle of two sides.
    static Shape Box(Vec2 centre, Vec2 halfWidth, Vec2 halfHeight);
    static Shape Circle(Vec2 centre, float radius);

    Vec2 centre() const { return centre_; }
    Rect Bounds() const;

    // A point that the two share.
    std::optional<Vec2> Overlap(const Shape& other) const;

    struct Meeting {
        Vec2 point;
        float fraction;  // of the path
    };
    // Where this shape, moved along `path`, first touches `other`.
    std::optional<Meeting> Sweep(Vec2 path, const Shape& other) const;

private:
    bool Contains(Vec2 point) const;
    void Describe(b2DistanceProxy& proxy, b2Vec2 (&corners)[4]) const;

    Vec2 centre_{0};
    Vec2 halfWidth_{0};
    Vec2 halfHeight_{0};
    float radius_ = 0;
};

}  // namespace engine
