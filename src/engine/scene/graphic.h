#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Painter;

// The name of a picture, as a field of a component. Binding one tells the world that the scene may show it.
struct Picture {
    Name name;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Picture&) const = default;
};

// The base of all that is drawn.
class Graphic : public Component {
public:
    void Bind(Binder& bind) override;  // color, additive
    virtual void Draw(Painter& painter) = 0;

    // What an animator's tracks drive.
    virtual void SetPicture(Picture) {}
    virtual void SetFill(float) {}

    // Its object's pose `blend` of the way from the last frame to this one; what has just appeared or jumped snaps.
    Pose DrawnPose(float blend) const;

    Color color = kWhite;
    float flash = 0;  // 1 is all white
    bool additive = false;

private:
    friend class Component;
    friend class World;
    Pose previous_;
    std::int64_t previousFrame_ = -1;  // the frame at whose end previous_ was taken
};

struct DrawItem {
    Graphic* graphic;
    int sortingLayer;
    float z;
    float opacity;       // of its object and all ancestors
    const Object* clip;  // the nearest ancestor that clips, or null
};

}  // namespace engine
