#pragma once

#include <span>
#include <vector>

#include "arsenal/gunnery.h"
#include "arsenal/ships/fire_mode.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

using Muzzles = std::vector<engine::Ref<engine::Object>>;
using MuzzleView = std::span<const engine::Ref<engine::Object>>;

// Some of a gun's muzzles, as a fire table names them. With none, the gun is silent.
struct MuzzleRun {
    std::size_t first = 0;
    std::size_t count = 0;

    explicit operator bool() const { return count > 0; }
    MuzzleView of(const Muzzles& muzzles) const;
};

// The muzzles, shots and clocks of one ship. The ship in battle and its preview in the hangar fire the same guns.
class ShipGuns : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

protected:
    BulletPlayerBase& Shoot(engine::Name bullet, engine::Object& muzzle, float damage) const;
    void Volley(engine::Name bullet, MuzzleView muzzles, float damage, engine::Object* target = nullptr) const;
    void FlashMuzzle() const;

    engine::Name _namePool;

private:
    engine::Ref<engine::Animator> _muzzleFlash;  // of the main gun, where it has one
};
