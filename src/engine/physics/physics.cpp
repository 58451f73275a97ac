/*
 * Each collider in play has an entry with its world shape, and a proxy in the tree of its layer
 * that carries the entry's index. Moves are only noted at first; FollowMoves brings shapes and
 * trees up to date before a cast or a contact report reads them. Queries narrow the candidates by
 * bounds, and the exact shape tests decide. Contacts are found by comparing this report's sorted
 * list with the previous one.
 */
#include "engine/physics/physics.h"

#include <bit>
#include <glm/common.hpp>

namespace engine {
namespace {

b2AABB ToBox2d(Rect rect) { return {{rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}}; }

// Rectangles that only touch count. The test is needed after a tree query because Box2D's trees
// store enlarged boxes and so report near misses.
bool Intersect(Rect a, Rect b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

Shape Physics::ShapeOf(const Collider& collider) {
    const Pose& pose = collider.object().pose();
    const Vec2 centre = pose.Apply({collider.offset_, 0});
    const Vec2 halfWidth = Vec2(pose.axes[0]) * collider.halfSize_.x;
    const Vec2 halfHeight = Vec2(pose.axes[1]) * collider.halfSize_.y;
    // A circle stays a circle under uneven scaling and takes the larger axis: radius 1 scaled by 2
    // and 3 gives 3.
    if (collider.round_) return Shape::Circle(centre, std::max(Length(halfWidth), Length(halfHeight)));
    return Shape::Box(centre, halfWidth, halfHeight);
}

// The layer is read here once and must be from 0 to 31; moves keep the collider in that layer's
// tree. The tree stores an index and not a pointer, because `entries_` may be reallocated as it
// grows.
void Physics::Add(Collider& collider) {
    if (free_.empty()) {
        free_.push_back(static_cast<int>(entries_.size()));
        entries_.emplace_back();
    }
    const int index = collider.shape_ = free_.back();
    free_.pop_back();

    const Shape shape = ShapeOf(collider);
    const int layer = collider.object().layer;
    const int proxy = trees_[layer].CreateProxy(ToBox2d(shape.Bounds()), reinterpret_cast<void*>(std::intptr_t{index}));
    // Lives count from 1, so no collider in play has the 0 of a free entry.
    entries_[index] = {shape, shape.Bounds(), &collider, ++lives_, layer, proxy};
    usedLayers_.bits |= 1u << layer;
}

void Physics::Remove(Collider& collider) {
    const int index = std::exchange(collider.shape_, -1);
    trees_[entries_[index].layer].DestroyProxy(entries_[index].proxy);
    // Clearing the entry sets its life to 0, which ends its contacts, and drops its moved flag, so
    // an index still waiting in `moved_` is passed over.
    entries_[index] = {};
    free_.push_back(index);
}

void Physics::MarkMoved(int shape) {
    // The flag keeps an entry that moves several times from being listed each time.
    if (!std::exchange(entries_[shape].moved, true)) moved_.push_back(shape);
}

void Physics::FollowMoves() {
    for (const int index : moved_) {
        Entry& entry = entries_[index];
        // An entry freed and used again can be listed twice; the first pass clears the flag and
        // the second skips it.
        if (!std::exchange(entry.moved, false)) continue;
        entry.shape = ShapeOf(*entry.collider);
        entry.bounds = entry.shape.Bounds();
        trees_[entry.layer].MoveProxy(entry.proxy, ToBox2d(entry.bounds), b2Vec2_zero);
    }
    moved_.clear();
}

// `visit` must not add or remove colliders, since the trees and entries are being walked.
template <class Visit>
void Physics::Query(Rect bounds, LayerMask mask, const Visit& visit) const {
    struct Callback {
        bool QueryCallback(int proxy) const {
            const auto index = static_cast<int>(reinterpret_cast<std::intptr_t>(tree.GetUserData(proxy)));
            if (Intersect(bounds, entries[index].bounds)) visit(index);
            return true;
        }
        const b2DynamicTree& tree;
        const std::vector<Entry>& entries;
        Rect bounds;
        const Visit& visit;
    };
    // Each round takes the lowest set bit and clears it: layers 0b1010 visit tree 1, then tree 3.
    // Layers that never held a collider are left out.
    for (std::uint32_t layers = mask.bits & usedLayers_.bits; layers != 0; layers &= layers - 1) {
        const Callback callback{trees_[std::countr_zero(layers)], entries_, bounds, visit};
        callback.tree.Query(&callback, ToBox2d(bounds));
    }
}

std::optional<CastHit> Physics::Cast(const Shape& shape, Vec2 path, LayerMask mask) {
    if (!moved_.empty()) FollowMoves();
    const Rect start = shape.Bounds();
    // The bounds cover both ends of the path: a unit box at the origin moved by (3, 0) asks for x
    // from 0 to 4. On a slanting path this takes in too much, which Sweep sorts out.
    const Rect swept{glm::min(start.min, start.min + path), glm::max(start.max, start.max + path)};

    std::optional<CastHit> nearest;
    std::pair<float, float> best;  // among several that it starts in, the nearest centre wins
    Query(swept, mask, [&](int index) {
        const Entry& entry = entries_[index];
        const auto meeting = shape.Sweep(path, entry.shape);
        if (!meeting) return;
        const Vec2 apart = entry.shape.centre() - shape.centre();
        // Pairs compare by fraction first, so the squared distance of the centres matters only
        // between equal fractions.
        const std::pair rank{meeting->fraction, glm::dot(apart, apart)};
        if (nearest && rank >= best) return;
        best = rank;
        nearest = CastHit{entry.collider, meeting->point, meeting->fraction * Length(path)};
    });
    return nearest;
}

void Physics::ReportContacts() {
    FollowMoves();
    // The previous list is kept for comparison, and its older storage is used again.
    std::swap(contacts_, earlierContacts_);
    contacts_.clear();
    for (int index = 0; index < std::ssize(entries_); ++index) {
        const Entry& a = entries_[index];
        if (a.life == 0) continue;
        Query(a.bounds, usedLayers_, [&](int other) {
            const Entry& b = entries_[other];
            // Comparing lives takes each pair once and puts the older collider first, so the same
            // pair has the same key in every report. Colliders of one object never meet each
            // other.
            if (a.life < b.life && &a.collider->object() != &b.collider->object() && b.shape.Overlap(a.shape))
                contacts_.push_back({{a.life, b.life}, {index, other}});
        });
    }
    // The binary searches below need this order. The list is complete before the first notice goes
    // out, so what a handler moves, adds or removes cannot disturb it.
    std::sort(contacts_.begin(), contacts_.end());

    for (const Contact& contact : contacts_) {
        const bool known = std::binary_search(earlierContacts_.begin(), earlierContacts_.end(), contact);
        Deliver(contact, known ? &Component::OnTriggerStay : &Component::OnTriggerEnter);
    }
    // A pair gets no exit notice if either collider has left play since, as Deliver drops it.
    for (const Contact& contact : earlierContacts_)
        if (!std::binary_search(contacts_.begin(), contacts_.end(), contact))
            Deliver(contact, &Component::OnTriggerExit);
}

bool Physics::InPlay(const Contact& contact) const {
    return entries_[contact.entries[0]].life == contact.lives[0] &&
           entries_[contact.entries[1]].life == contact.lives[1];
}

void Physics::Deliver(const Contact& contact, Notice notice) {
    if (!InPlay(contact)) return;
    // The pointers are copied out because a handler may enable a collider and so reallocate
    // `entries_`.
    const std::array colliders{entries_[contact.entries[0]].collider, entries_[contact.entries[1]].collider};
    for (int side = 0; side < 2; ++side) {
        for (const auto& component : colliders[side]->object().components()) {
            // A handler may have taken this side's collider out of play, so its life is compared
            // again before each component.
            if (entries_[contact.entries[side]].life != contact.lives[side]) break;
            if (component->running()) Guarded([&] { (component.get()->*notice)(*colliders[1 - side]); });
        }
    }
}

}  // namespace engine
