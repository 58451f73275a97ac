#pragma once

#include "engine/scene/graphic.h"

namespace engine {

// A picture in the world, at its natural size, with its pivot on the object.
class Sprite final : public Graphic {
public:
    void Bind(Binder& bind) override;
    void Draw(Painter& painter) override;

    Picture picture() const { return picture_; }
    void SetPicture(Picture picture) override { picture_ = picture; }
    // What its picture covers in the world, where its object stands now; a point without a known picture.
    Rect worldBounds() const;

private:
    Picture picture_;
    bool faceCamera_ = false;
};

}  // namespace engine
