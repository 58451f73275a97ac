#pragma once

#include "engine/scene/graphic.h"

namespace engine {

struct PictureInfo;
struct Skin;

// A picture, or a plain colour, in its object's rectangle. An object without a size shows the picture at its own.
class Image final : public Graphic {
public:
    void Bind(Binder& bind) override;
    void Draw(Painter& painter) override;

    Picture picture() const { return picture_; }
    void SetPicture(Picture picture) override { picture_ = picture; }
    float fill() const { return fill_; }
    void SetFill(float fill) override { fill_ = fill > 0 ? std::min(fill, 1.f) : 0; }
    // Gives the object the size of the picture.
    void SetNativeSize();
    // Where it is drawn, in its object's units.
    Rect area() const;

private:
    enum class FillFrom { kLeft, kClockwise };

    Rect Area(const PictureInfo& info) const;
    Rect FilledPart(Rect area) const;
    void DrawSliced(Painter& painter, Skin& skin, const PictureInfo& info) const;
    void DrawSector(Painter& painter, Skin& skin, const Rect& area) const;

    Picture picture_;
    bool keepAspect_ = false;
    float border_ = 1;  // scales the nine-slice borders
    float fill_ = 1;
    FillFrom fillFrom_ = FillFrom::kLeft;
};

}  // namespace engine
