#pragma once

#include <array>

#include "engine/render/ribbons/line.h"

namespace engine {

// A line of lightning. Moving its ends stretches the shape that it has.
class Bolt final : public Line {
public:
    void Bind(Binder& bind) override;
    void Draw(Painter& painter) override;

    // Shows a new shape between the two points.
    void Strike(Vec3 from, Vec3 to);
    // Hides it until the next strike.
    void Clear() { shown_ = false; }

private:
    static constexpr int kSegments = 32;

    void OnAnimate() override;
    void Reshape();

    float chaos_ = 0.12f;    // how far it strays, as a share of its length
    float flicker_ = 0.06f;  // seconds between shapes; 0 keeps each until the next strike
    float untilFlicker_ = 0;
    bool shown_ = true;
    std::array<float, kSegments + 1> strays_{};
};

}  // namespace engine
