/*
 * A shape is a centre with two half axes for a box, or with a radius for a circle, the other part
 * being zero. Overlap tries the cheap test of the centres before Box2D's distance, and Sweep asks
 * Overlap before Box2D's shape cast.
 */
#include "engine/physics/shape.h"

#include <glm/common.hpp>

namespace engine {
namespace {

constexpr float kTouching = 1e-5f;

b2Vec2 ToBox2d(Vec2 point) { return {point.x, point.y}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

Shape Shape::Box(Vec2 centre, Vec2 halfWidth, Vec2 halfHeight) {
    Shape box;
    box.centre_ = centre;
    box.halfWidth_ = halfWidth;
    box.halfHeight_ = halfHeight;
    return box;
}

Shape Shape::Circle(Vec2 centre, float radius) {
    Shape circle;
    circle.centre_ = centre;
    circle.radius_ = radius;
    return circle;
}

Rect Shape::Bounds() const {
    // A turned box reaches as far along x as both half axes together: (3, 1) and (-1, 3) give 4
    // each way.
    const Vec2 reach = glm::abs(halfWidth_) + glm::abs(halfHeight_) + radius_;
    return {centre_ - reach, centre_ + reach};
}

bool Shape::Contains(Vec2 point) const {
    const Vec2 offset = point - centre_;
    if (radius_ > 0) return glm::dot(offset, offset) < radius_ * radius_;
    const float area = std::abs(Cross(halfWidth_, halfHeight_));
    // Each cross product is the offset's share along one half axis, times the area. With half axes
    // (2, 0) and (0, 1) the area is 2; the offset (1, 0.5) gives 1 and 1, and is inside. A point
    // on the edge is not.
    return std::abs(Cross(offset, halfHeight_)) < area && std::abs(Cross(offset, halfWidth_)) < area;
}

// The proxy keeps a pointer to `corners`, which must therefore outlive it. A circle has no half
// axes, so its first corner is its centre and the only one used.
void Shape::Describe(b2DistanceProxy& proxy, b2Vec2 (&corners)[4]) const {
    corners[0] = ToBox2d(centre_ - halfWidth_ - halfHeight_);
    corners[1] = ToBox2d(centre_ + halfWidth_ - halfHeight_);
    corners[2] = ToBox2d(centre_ + halfWidth_ + halfHeight_);
    corners[3] = ToBox2d(centre_ - halfWidth_ + halfHeight_);
    proxy.Set(corners, radius_ > 0 ? 1 : 4, radius_);
}

std::optional<Vec2> Shape::Overlap(const Shape& other) const {
    // Most overlaps are of something small inside the play area.
    if (other.Contains(centre_)) return centre_;
    if (Contains(other.centre_)) return other.centre_;

    b2Vec2 corners[2][4];
    b2DistanceInput input;
    other.Describe(input.proxyA, corners[0]);
    Describe(input.proxyB, corners[1]);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = true;
    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // Shapes within this small distance count as touching, so rounding does not part them. The
    // point returned lies on `other`.
    if (output.distance > kTouching) return std::nullopt;
    return Vec2(output.pointA.x, output.pointA.y);
}

std::optional<Shape::Meeting> Shape::Sweep(Vec2 path, const Shape& other) const {
    // Box2D's cast misses shapes that overlap at the start.
    if (const auto point = Overlap(other)) return Meeting{*point, 0};
    // Without a path, only a shape overlapped at the start can be met.
    if (path == Vec2(0)) return std::nullopt;

    b2Vec2 corners[2][4];
    b2ShapeCastInput input;
    other.Describe(input.proxyA, corners[0]);
    Describe(input.proxyB, corners[1]);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    // Only this shape, the B of the input, moves; lambda is the part of the path covered at the
    // touch.
    input.translationB = ToBox2d(path);
    b2ShapeCastOutput output;
    if (!b2ShapeCast(&output, &input)) return std::nullopt;
    return Meeting{{output.point.x, output.point.y}, output.lambda};
}

}  // namespace engine
