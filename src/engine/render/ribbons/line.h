#pragma once

#include <array>

#include "engine/render/ribbons/ribbon.h"

namespace engine {

// A straight band between two points of the world, which the code sets or which follow two objects.
class Line : public Ribbon {
public:
    void Bind(Binder& bind) override;
    void Draw(Painter& painter) override;

    Vec3 point(int index) const { return At(points_, index); }
    void SetPoint(int index, Vec3 position) { At(points_, index) = position; }

protected:
    void OnEnabled() override { framesSeen_ = 0; }
    void OnAnimate() override;
    std::array<Vec2, 2> DrawnEnds(float blend) const;

private:
    using Ends = std::array<Vec3, 2>;
    Ends CurrentEnds() const;

    Ref<Object> from_, to_;
    Ends points_{};
    Ends thisFrame_{}, lastFrame_{};
    int framesSeen_ = 0;
};

}  // namespace engine
