/*
 * Turns the active objects of the "enemy" and "stone" pools into hazards, targets and pickups.
 * Look walks each pool's tree, and LookAt sorts an object by the first component it recognises.
 * Spot notes where each sighted object is, and the places of the look before give its velocity. An
 * object missing from that look, because it is new or was out of view, therefore starts with
 * velocity zero.
 */
#include "playtest/sight.h"

#include "battle/pickup.h"
#include "enemies/bosses/beam.h"
#include "enemies/bosses/black_hole.h"
#include "enemies/bosses/boss.h"
#include "enemies/charge_laser.h"
#include "enemies/shots/projectile.h"
#include "engine/scene/pool.h"

namespace playtest {
namespace {

using namespace engine;

constexpr Rect kVisible{{-4.6f, -7.7f}, {4.6f, 7.7f}};
constexpr float kFastest = 20;  // anything faster has been reused elsewhere

// Gives the sighting the outline of its object's collider.
Sighting Outlined(Sighting sighting, const Object& object) {
    if (const auto* box = object.TryGet<BoxCollider>()) {
        const Pose& pose = object.pose();
        // Half the box along each of its axes. A 4 by 1 box gives a radius of 0.5 and a reach of 2
        // - 0.25 = 1.75, so the outline ends at 2.25, slightly past the box, and cuts its corners
        // a little.
        Vec2 longer = Vec2(pose.axes[0]) * (box->size().x / 2);
        Vec2 shorter = Vec2(pose.axes[1]) * (box->size().y / 2);
        if (Length(longer) < Length(shorter)) std::swap(longer, shorter);
        sighting.position = pose.Apply({box->offset(), 0});
        sighting.radius = Length(shorter);
        sighting.reach = longer - Normalized(longer) * (sighting.radius / 2);
    } else {
        // Any other collider is taken as round, with half its width as the radius.
        sighting.radius = object.Get<Collider>().worldBounds().size().x / 2;
    }
    return sighting;
}

}  // namespace

View Sight::Look(float secondsSinceLastLook) {
    seconds_ = secondsSinceLastLook;
    std::swap(places_, earlierPlaces_);
    places_.clear();
    World& world = World::Current();
    for (const Name pool : {"enemy", "stone"})
        if (world.HasPool(pool)) LookAt(world.FindPool(pool).object());
    return std::exchange(view_, {});
}

Sighting Sight::Spot(const Object& object) {
    Sighting sighting{places_[&object] = object.position()};
    if (const auto earlier = earlierPlaces_.find(&object); earlier != earlierPlaces_.end())
        sighting.velocity = (sighting.position - earlier->second) / seconds_;
    // An object that jumps 5 units within 0.02 seconds would seem to fly at 250 units a second, so
    // it counts as standing still.
    if (Length(sighting.velocity) > kFastest) sighting.velocity = Vec2(0);
    return sighting;
}

void Sight::LookAt(const Object& object) {
    // Children come before the test of visibility, so those in view are seen even if their parent
    // is outside.
    for (const auto& child : object.children())
        if (child->active()) LookAt(*child);
    if (!kVisible.Contains(object.position())) return;

    if (const auto* shot = object.TryGet<BulletEnemyBase>()) {
        view_.hazards.push_back(Spot(object));
        view_.hazards.back().radius = Length(shot->hitBox()) / 2;
    } else if (const auto* enemy = object.TryGet<EnemyBase>()) {
        Sighting body = Outlined(Spot(object), object);
        body.fatal = true;
        view_.targets.push_back(body);
        // A Boss1Controll is listed as a target but not as a hazard.
        if (dynamic_cast<const Boss1Controll*>(enemy) == nullptr) view_.hazards.push_back(body);
    } else if (object.TryGet<ItemControl>() != nullptr) {
        view_.pickups.push_back(Spot(object));
    } else if (const auto* laser = object.TryGet<LazerEnemy>()) {
        if (laser->lit()) view_.hazards.push_back(Outlined(Spot(object), object));
    } else if (object.TryGet<UltimateBoss2>() != nullptr || object.TryGet<UltimateBoss3>() != nullptr) {
        view_.hazards.push_back(Outlined(Spot(object), object));
        view_.hazards.back().fatal = true;
    }
}

}  // namespace playtest
