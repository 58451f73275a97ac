#pragma once

#include <vector>

#include "engine/core/error.h"
#include "engine/scene/component.h"

class BulletPlayerBase;

namespace engine {
class Animator;
}

// A wing gun or a sidekick. In battle it serves a ship and fires by itself. On a hangar card it has no ship and stands
// still, while the card's preview sets its level and pulls its trigger.
class Escort : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    virtual void Fire(bool super) = 0;  // in each frame in which it may; it keeps its own cadence
    virtual void Rearm() = 0;           // its cadence counts from now
    void RecallShots() const;           // all that are out of its pool

    int _lvBullet = 0;  // the upgrade level

protected:
    // The entry for its level, or the last one in super mode.
    template <class T>
    T Pick(const std::vector<T>& table, bool super = false) const {
        return engine::At(table, super ? static_cast<int>(table.size()) - 1 : _lvBullet);
    }
    BulletPlayerBase& TakeBullet(engine::Name bullet) const;  // for the kinds that need more than Init
    BulletPlayerBase& Shoot(engine::Name bullet, engine::Object& muzzle, float damage) const;
    // Shots from its own position, each followed by a gap. The tables are by level, and must outlive the burst.
    engine::Routine Burst(engine::Name bullet, const std::vector<float>& damage, const std::vector<int>& counts,
                          const std::vector<float>& gaps, bool super);
    void Transform(bool super);  // its looks only

    engine::Ref<engine::Animator> _anim;
    engine::Name _namePool;
};
