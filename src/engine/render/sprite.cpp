/*
 * Draws a picture at its natural size in the object's pose, optionally turned flat towards the
 * viewer, and works out the box that it covers in the world.
 */
#include "engine/render/sprite.h"

#include "engine/data/binder.h"
#include "engine/render/catalogue.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

// Keeps the scale, and the way that the object points on the screen.
Pose FacingCamera(Pose pose) {
    const Vec2 seenUp = Normalized(Vec2(pose.axes[1]));
    // An object seen exactly along its up axis has no direction on the screen, so it is drawn
    // upright.
    const Vec3 up = seenUp != Vec2(0) ? Vec3(seenUp, 0) : Vec3(0, 1, 0);
    pose.axes[0] = Vec3(up.y, -up.x, 0) * Length(pose.axes[0]);
    pose.axes[1] = up * Length(pose.axes[1]);
    return pose;
}

}  // namespace

ENGINE_COMPONENT(Sprite);

void Sprite::Bind(Binder& bind) {
    Graphic::Bind(bind);
    bind.Optional("picture", picture_);
    bind.Optional("faceCamera", faceCamera_);
}

Rect Sprite::worldBounds() const {
    const Pose& pose = object().pose();
    const PictureInfo* info = FindPicture(picture_.name);
    if (info == nullptr) return {Vec2(pose.origin), Vec2(pose.origin)};
    const Vec2 centre = pose.Apply({(info->size * 0.5f - info->pivot) / kPixelsPerUnit, 0});
    // Half the upright box around the turned picture. A picture of 100 by 50, turned a quarter,
    // reaches 25 pixels sideways and 50 up, before the change to units.
    const Vec2 reach = (glm::abs(Vec2(pose.axes[0])) * info->size.x + glm::abs(Vec2(pose.axes[1])) * info->size.y) *
                       (0.5f / kPixelsPerUnit);
    return {centre - reach, centre + reach};
}

void Sprite::Draw(Painter& painter) {
    if (!picture_) return;
    if (faceCamera_) painter.SetPose(FacingCamera(painter.pose()));
    Skin& skin = painter.gallery().picture(picture_.name);
    painter.Draw(skin, Rect{skin.bounds.min / kPixelsPerUnit, skin.bounds.max / kPixelsPerUnit});
}

}  // namespace engine
