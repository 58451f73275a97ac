#pragma once

#include <vector>

#include "engine/scene/animator.h"
#include "engine/scene/component.h"

// Turns two sprites with its object's heading.
class FollowPlayer : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnFrame() override;

    std::vector<engine::Ref<engine::Object>> _sprite;
};

// Plays an animation again and again, at uneven intervals.
class AnimationControll : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    engine::Routine PlayAtIntervals();

    engine::Ref<engine::Animator> _anim;
    engine::Name _nameAnim;
    float _time = 0;          // the shortest wait, in seconds
    bool _checkLoop = false;  // play once on enable, and leave any looping to the state
};

// Switches effects on, one after another.
class ParticalControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override { Start(ShowInTurn()); }
    engine::Routine ShowInTurn();

    std::vector<engine::Ref<engine::Object>> _eff;
};

// Hands a pooled effect back once it has played.
class AutoDeactive : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    void deactive();

    engine::Name namePool;
    float delaytime = 0;  // seconds; 0 keeps the effect out for good
};

class AutoDestroy : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnFirstFrame() override;

    float _time = 0;
};

// Grows or shrinks its object each time that it appears.
class ChangeScale : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    void SetScale(float value);

    float _fromScale = 0;
    float _toScale = 1;
    float _time = 0;
    engine::Ref<engine::Task> tween_;
};
