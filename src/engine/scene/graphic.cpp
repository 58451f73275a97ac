/*
 * Reads the fields that graphics share and works out the pose to draw between two frames.
 */
#include "engine/scene/graphic.h"

#include "engine/data/binder.h"
#include "engine/timing/time.h"

namespace engine {
namespace {

constexpr float kJumpDistance = 2;  // world units in one frame

}  // namespace

void Graphic::Bind(Binder& bind) {
    bind.Optional("color", color);
    bind.Optional("additive", additive);
}

Pose Graphic::DrawnPose(float blend) const {
    const Pose& now = object().pose();
    // The kept pose must come from the frame just before: at frame 10 only one taken at 9 counts.
    if (previousFrame_ < 0 || previousFrame_ != Time::frame() - 1) return now;
    const bool jumped = Length(Vec2(now.origin - previous_.origin)) > kJumpDistance;
    const bool flipped = glm::dot(now.axes[0], previous_.axes[0]) < 0;
    if (jumped || flipped) return now;
    return {Lerp(previous_.axes, now.axes, blend), Lerp(previous_.origin, now.origin, blend)};
}

}  // namespace engine
