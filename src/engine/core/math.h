#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Mat3 = glm::mat3;
using Color = glm::vec4;  // r, g, b, a from 0 to 1

inline constexpr float kPixelsPerUnit = 90;
inline constexpr Vec2 kCanvasSize{720, 1280};
inline constexpr float kRadiansPerDegree = 3.14159265358979f / 180;
inline constexpr Color kWhite{1, 1, 1, 1};

constexpr Color Rgba(int red, int green, int blue, int alpha = 255) {
    return {red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f};
}

template <class T>
T Lerp(T from, T to, float t) {
    return from + (to - from) * t;
}

template <class Vector>
float Length(Vector vector) {
    return glm::length(vector);
}

// The zero vector stays zero.
template <class Vector>
Vector Normalized(Vector vector) {
    const float length = Length(vector);
    return length > 1e-6f ? vector / length : Vector(0);
}

// Lands exactly on the target once it is within reach. For floats and vectors.
template <class T>
T MoveTowards(T from, T target, float maxStep) {
    const float distance = Length(target - from);
    return distance <= maxStep ? target : from + (target - from) * (maxStep / distance);
}

// Into [0, 360).
inline float WrapDegrees(float degrees) {
    if (degrees >= 0 && degrees < 360) return degrees;
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    return wrapped < 360 ? wrapped : 0;
}

// The turn about z that points an object's up along `direction`: 0 is up the screen, 90 left, 180 down.
inline float HeadingOf(Vec2 direction) {
    return WrapDegrees(std::atan2(-direction.x, direction.y) / kRadiansPerDegree);
}

inline Vec3 DirectionOf(float heading) {
    return {-std::sin(heading * kRadiansPerDegree), std::cos(heading * kRadiansPerDegree), 0};
}

constexpr int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
constexpr int SaturatingAdd(int a, int b) { return Saturate(std::int64_t{a} + b); }
constexpr int SaturatingMul(int a, int b) { return Saturate(std::int64_t{a} * b); }

// Towards zero, and safe for any value.
inline int Truncate(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(
        std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Where an object's own space lies in the world.
struct Pose {
    Mat3 axes{1};
    Vec3 origin{0};

    Vec3 Apply(Vec3 local) const { return axes * local + origin; }
    // The local point that is seen at `world`; z is carried over unturned.
    Vec3 Unapply(Vec3 world) const {
        const Vec3 offset = world - origin;
        const float area = axes[0].x * axes[1].y - axes[0].y * axes[1].x;
        if (area == 0) return Vec3(0);
        return {(offset.x * axes[1].y - offset.y * axes[1].x) / area,
                (offset.y * axes[0].x - offset.x * axes[0].y) / area, axes[2].z != 0 ? offset.z / axes[2].z : 0};
    }
};

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // Whether the two share some area: edges that only touch do not count.
    bool Overlaps(const Rect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

}  // namespace engine
