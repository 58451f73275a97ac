#pragma once

#include <vector>

#include "engine/render/ribbons/ribbon.h"

namespace engine {

// A band along the way that its object has come, thinning and fading towards its end.
class Trail final : public Ribbon {
public:
    Trail();
    void Bind(Binder& bind) override;
    void Draw(Painter& painter) override;
    void Clear() { marks_.clear(); }

private:
    struct Mark {
        Vec2 position;
        double time;
    };

    void OnEnabled() override { Clear(); }
    void OnAnimate() override;

    float time_ = 0.25f;       // seconds that a point lasts
    std::vector<Mark> marks_;  // the oldest first
    std::vector<Vec2> drawn_;
};

}  // namespace engine
