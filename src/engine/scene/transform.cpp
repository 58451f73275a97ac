// Where objects are. World poses are worked out when asked for, and only for what has moved.

#include <glm/matrix.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

bool IsFlat(Vec3 angles) { return angles.x == 0 && angles.y == 0; }

Vec3 Wrapped(Vec3 angles) { return {WrapDegrees(angles.x), WrapDegrees(angles.y), WrapDegrees(angles.z)}; }

// The turn that carries axis `from` towards axis `to`.
Mat3 Turn(int from, int to, float degrees) {
    Mat3 turn(1);
    if (degrees == 0) return turn;
    // Matrices are indexed by column: Turn(0, 1, 90) makes column 0 (0, 1, 0), so x comes to point
    // along y.
    turn[from][from] = turn[to][to] = std::cos(degrees * kRadiansPerDegree);
    turn[from][to] = std::sin(degrees * kRadiansPerDegree);
    turn[to][from] = -turn[from][to];
    return turn;
}

Mat3 RotationOf(Vec3 angles) {
    const Mat3 aboutZ = Turn(0, 1, angles.z);
    return IsFlat(angles) ? aboutZ : Turn(2, 0, angles.y) * Turn(1, 2, angles.x) * aboutZ;
}

// Undoes RotationOf by reading the sines and cosines of its product. The clamp keeps a rounding
// error from giving asin a value beyond 1. As x comes back between -90 and 90 before wrapping,
// (120, 0, 0) returns as the equal turn (60, 180, 180).
Vec3 AnglesOf(const Mat3& rotation) {
    const Vec3 radians{std::asin(std::clamp(-rotation[2].y, -1.f, 1.f)), std::atan2(rotation[2].x, rotation[2].z),
                       std::atan2(rotation[0].y, rotation[1].y)};
    return Wrapped(radians / kRadiansPerDegree);
}

}  // namespace

void Object::MarkMoved(bool turned) {
    // Nothing below a stale object is fresh, since a pose is made from its parent's.
    if (moved_ && (turned_ || !turned)) return;
    moved_ = true;
    turned_ = turned_ || turned;
    for (Collider* collider : colliders_) collider->MarkMoved();
    for (const auto& child : children_) child->MarkMoved(turned);
}

// With a parent of 200 by 100 and pivot (0.5, 0.5), an anchor of (1, 1) gives (100, 50, 0). Needs
// a parent.
Vec3 Object::anchorOffset() const { return {(anchor_ - parent_->pivot_) * parent_->size_, 0}; }

void Object::UpdatePose() const {
    static const Pose kWorld;
    // Asking for the parent's pose refreshes it first, so its rotation_, flat_ and flatHeading_
    // can be read directly below.
    const Pose& above = parent_ != nullptr ? parent_->pose() : kWorld;
    pose_.origin = parent_ != nullptr ? above.Apply(localPosition_ + anchorOffset()) : localPosition_;
    if (turned_) {
        const Mat3 own = RotationOf(localAngles_);
        pose_.axes = above.axes * Mat3(own[0] * localScale_.x, own[1] * localScale_.y, own[2] * localScale_.z);
        // Kept apart from the axes, which carry scale, so that its transpose is its inverse.
        rotation_ = parent_ != nullptr ? parent_->rotation_ * own : own;
        flat_ = IsFlat(localAngles_) && (parent_ == nullptr || parent_->flat_);
        // Turns about z alone simply add up: 20 under a parent at 350 reads as 10, with no
        // trigonometry to round it.
        flatHeading_ = WrapDegrees(localAngles_.z + (parent_ != nullptr ? parent_->flatHeading_ : 0));
    }
    moved_ = turned_ = false;
}

const Mat3& Object::rotation() const {
    if (turned_) UpdatePose();
    return rotation_;
}

Vec3 Object::angles() const {
    // Called even when flat, since it brings flat_ and flatHeading_ up to date here and above.
    const Mat3& world = rotation();
    if (flat_) return {0, 0, flatHeading_};
    const bool parentIsUpright = parent_ == nullptr || (parent_->flat_ && parent_->flatHeading_ == 0);
    return parentIsUpright ? localAngles_ : AnglesOf(world);
}

void Object::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkMoved(false);
}

void Object::SetLocalAngles(Vec3 angles) {
    if (angles == localAngles_) return;
    localAngles_ = Wrapped(angles);
    MarkMoved(true);
}

void Object::SetLocalScale(Vec3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    MarkMoved(true);
}

void Object::SetPosition(Vec3 position) {
    // The reverse of UpdatePose: out of the parent's space, then off the anchor.
    SetLocalPosition(parent_ != nullptr ? parent_->pose().Unapply(position) - anchorOffset() : position);
}

void Object::SetAngles(Vec3 angles) {
    if (parent_ == nullptr) return SetLocalAngles(angles);
    const Mat3& above = parent_->rotation();
    // Where plain subtraction is exact it is used: a heading of 10 under a parent at 30 is stored
    // as 340. Other cases go through matrices and may come back as different angles for the same
    // turn.
    if (parent_->flat_ && (IsFlat(angles) || parent_->flatHeading_ == 0))
        SetLocalAngles({angles.x, angles.y, angles.z - parent_->flatHeading_});
    else
        SetLocalAngles(AnglesOf(glm::transpose(above) * RotationOf(angles)));
}

void Object::SetHeading(float degrees) {
    const Vec3 now = angles();
    SetAngles({now.x, now.y, degrees});
}

void Object::SetSize(Vec2 size) {
    size_ = size;
    // The children's anchors are measured on this rectangle, so their poses go stale with it.
    MarkMoved(false);
}

void Object::SetAnchorAndPivot(Vec2 anchor, Vec2 pivot) {
    anchor_ = anchor;
    pivot_ = pivot;
    MarkMoved(false);
}

Rect Object::worldBounds() const {
    const Vec2 centre = pose().Apply({rect().centre(), 0});
    // Half the extent of the turned rectangle: 4 by 2 at 90 degrees has axes (0, 1) and (-1, 0),
    // which gives a reach of (1, 2).
    const Vec2 reach = (glm::abs(Vec2(pose_.axes[0])) * size_.x + glm::abs(Vec2(pose_.axes[1])) * size_.y) * 0.5f;
    return {centre - reach, centre + reach};
}

bool Object::Covers(Vec2 worldPoint) const {
    // The upright box is the quick test; the point in the object's own space then settles it for a
    // turned one.
    return worldBounds().Contains(worldPoint) && rect().Contains(pose().Unapply({worldPoint, 0}));
}

}  // namespace engine
