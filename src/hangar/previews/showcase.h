#pragma once

#include <limits>

#include "engine/scene/component.h"

namespace engine {
class Animator;
}

// The frame of every preview on a hangar card: it shows its weapon at a low level, at a middle level and in super mode,
// round and round, and fires only while its card is near the middle of the screen.
class Showcase : public engine::Component {
public:
    static constexpr float kStageSeconds = 3;
    static constexpr float kNoGate = std::numeric_limits<float>::infinity();

    struct Plan {
        int lowLevel;
        int middleLevel;
        float gate;       // it fires while its world x is nearer to 0 than this
        bool waitsFirst;  // each activation begins with one more stage of what was shown last
    };

    void Bind(engine::Binder& bind) override;

    int CountItemBullet = 0;  // the level shown
    bool isSuper = false;

protected:
    explicit Showcase(Plan plan) : _plan(plan) {}

    void OnEnabled() override;
    virtual void Fire() = 0;  // in each frame inside the gate
    virtual void Rest() {}    // in each frame outside it
    virtual void BeginSuper() {}

private:
    void OnFrame() override;
    engine::Routine Change();

    Plan _plan;
    engine::Ref<engine::Animator> _anim;
};
