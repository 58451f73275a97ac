/*
 * Colliders join with Add, report movement through MarkMoved and leave with Remove. Cast and
 * ReportContacts first apply the moves noted so far, so that callers need not do so.
 */
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/shape.h"

namespace engine {

// The colliders in play, in one tree for each layer.
class Physics {
public:
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkMoved(int shape);

    std::optional<CastHit> Cast(const Shape& shape, Vec2 path, LayerMask mask);
    void ReportContacts();

    static Shape ShapeOf(const Collider& collider);

private:
    struct Entry {
        Shape shape;
        Rect bounds;
        Collider* collider = nullptr;
        std::uint64_t life = 0;  // new each time a collider comes into play; 0 while the entry is free
        int layer = 0;
        int proxy = 0;
        bool moved = false;
    };
    // Two colliders that touch, known by their lives as well as their entries, because a freed
    // entry is used again. Lives come first in the order, so contacts sort by the age of their
    // colliders.
    struct Contact {
        std::array<std::uint64_t, 2> lives;
        std::array<int, 2> entries;

        auto operator<=>(const Contact&) const = default;
    };
    using Notice = void (Component::*)(Collider&);

    void FollowMoves();
    template <class Visit>
    void Query(Rect bounds, LayerMask mask, const Visit& visit) const;
    bool InPlay(const Contact& contact) const;
    void Deliver(const Contact& contact, Notice notice);

    std::array<b2DynamicTree, 32> trees_;
    // Bits are set when a collider joins a layer and stay set after it leaves.
    LayerMask usedLayers_;
    std::vector<Entry> entries_;
    std::vector<int> free_;
    // May still name entries freed since; their cleared flag tells.
    std::vector<int> moved_;
    std::vector<Contact> contacts_;
    std::vector<Contact> earlierContacts_;
    std::uint64_t lives_ = 0;
};

}  // namespace engine
