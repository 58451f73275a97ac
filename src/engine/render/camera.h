#pragma once

#include "engine/scene/graphic.h"

namespace engine {

// The world is seen from its object's position, so moving that object shakes the picture. The interface stands still.
// It shows nothing itself, and is a graphic so that its motion is interpolated.
class Camera final : public Graphic {
public:
    static const Camera* Current();  // null in a scene without one

    void Bind(Binder&) override {}
    void Draw(Painter&) override {}
    bool Moves(int sortingLayer) const { return sortingLayer < firstStillLayer_; }

private:
    void OnEnabled() override;

    int firstStillLayer_ = 0;
};

}  // namespace engine
