/*
 * Colliders read their shape from the data in object units and are entered in the world's physics
 * while enabled; Physics turns them into world shapes by their object's pose. The object keeps its
 * own list of the enabled ones. BoxCast builds a world shape directly and needs no collider.
 */
#include "engine/physics/collider.h"

#include "engine/data/binder.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/timing/time.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider);
ENGINE_COMPONENT(CircleCollider);
ENGINE_COMPONENT(Body);

void Collider::Bind(Binder& bind) { bind.Optional("offset", offset_); }

Rect Collider::worldBounds() const { return Physics::ShapeOf(*this).Bounds(); }

// Only for a collider in play, as `shape_` is used as an index and is -1 otherwise.
void Collider::MarkMoved() { World::Current().physics().MarkMoved(shape_); }

void Collider::OnEnabled() {
    World::Current().physics().Add(*this);
    object().colliders_.push_back(this);
}

void Collider::OnDisabled() {
    World::Current().physics().Remove(*this);
    std::erase(object().colliders_, this);
}

void BoxCollider::Bind(Binder& bind) {
    Collider::Bind(bind);
    bind.Required("size", halfSize_);
    if (halfSize_.x < 0 || halfSize_.y < 0) bind.Fault("has a negative size");
    // The data gives the full size, so (4, 2) is kept as (2, 1).
    halfSize_ *= 0.5f;
}

void CircleCollider::Bind(Binder& bind) {
    Collider::Bind(bind);
    bind.Required("radius", halfSize_.x);
    if (halfSize_.x < 0) bind.Fault("has a negative radius");
    halfSize_.y = halfSize_.x;
    round_ = true;
}

void Body::OnPhysicsStep() { object().Move({velocity * Time::delta(), 0}); }

std::optional<CastHit> BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask) {
    const Vec2 up = angle == 0 ? Vec2(0, 1) : Vec2(DirectionOf(angle));
    // The box's right is its up turned a quarter clockwise: (0, 1) gives (1, 0).
    const Shape box = Shape::Box(origin, Vec2(up.y, -up.x) * (size.x / 2), up * (size.y / 2));
    return World::Current().physics().Cast(box, Normalized(direction) * distance, mask);
}

}  // namespace engine
