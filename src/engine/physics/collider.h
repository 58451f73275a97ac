#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.h"

namespace engine {

// In the data: layer names separated by blanks.
struct LayerMask {
    std::uint32_t bits = 0;
};

// A trigger shape that follows its object. Contacts go to the running components of both objects.
class Collider : public Component {
public:
    void Bind(Binder& bind) override;
    Name tag() const { return object().tag; }
    Rect worldBounds() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    Vec2 halfSize_{0};  // a circle's radius both ways
    Vec2 offset_{0};
    bool round_ = false;

private:
    friend class Object;
    friend class Physics;
    void MarkMoved();

    int shape_ = -1;  // its entry in the physics, while in play
};

class BoxCollider final : public Collider {
public:
    void Bind(Binder& bind) override;  // size, offset
    Vec2 size() const { return halfSize_ * 2.f; }
    Vec2 offset() const { return offset_; }
};

class CircleCollider final : public Collider {
public:
    void Bind(Binder& bind) override;  // radius, offset
};

// Moves its object by `velocity` in every physics step.
class Body final : public Component {
public:
    Vec2 velocity{0};

private:
    void OnPhysicsStep() override;
};

struct CastHit {
    Collider* collider;
    Vec2 point;
    float distance;

    Object& object() const { return collider->object(); }
};

// Sweeps a box, turned by `angle` degrees, and reports the nearest collider it meets. Starting inside one counts, and
// direction (0, 0) only tests for overlap.
std::optional<CastHit> BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask);

}  // namespace engine
