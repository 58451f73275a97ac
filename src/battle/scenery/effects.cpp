/*
 * Runs small automatic behaviours of effects: turning, replaying, resizing and switching off. The
 * components work alone and share no state; each reads its settings in Bind and is then driven by
 * the engine's callbacks. AnimationControll, AutoDeactive and ChangeScale start over whenever they
 * are enabled, so they first stop what an earlier showing may have left running.
 */
#include "battle/scenery/effects.h"

#include "battle/my_pool.h"
#include "engine/engine.h"

using namespace engine;

namespace {

constexpr float kLongestExtraWait = 0.75f;
constexpr float kSecondsBetweenEffects = 1;

}  // namespace

ENGINE_COMPONENT(FollowPlayer);
ENGINE_COMPONENT(AnimationControll);
ENGINE_COMPONENT(ParticalControl);
ENGINE_COMPONENT(AutoDeactive);
ENGINE_COMPONENT(AutoDestroy);
ENGINE_COMPONENT(ChangeScale);

void FollowPlayer::Bind(Binder& bind) { bind.Required("_sprite", _sprite, 2); }

void FollowPlayer::OnFrame() {
    // A heading of 90 degrees puts the sprites at 0, and a heading of 0 puts them at -90.
    for (const Ref<Object>& sprite : _sprite) sprite->SetLocalAngles({0, 0, object().localAngles().z - 90});
}

void AnimationControll::Bind(Binder& bind) {
    bind.Required("_anim", _anim);
    bind.Required("_nameAnim", _nameAnim);
    bind.Optional("_time", _time);
    bind.Optional("_checkLoop", _checkLoop);
}

void AnimationControll::OnEnabled() {
    if (_checkLoop) {
        _anim->Play(_nameAnim);
    } else {
        StopRoutines();
        Start(PlayAtIntervals());
    }
}

Routine AnimationControll::PlayAtIntervals() {
    for (;;) {
        // The wait comes before the first play too. With _time at 2, each gap lies between 2 and
        // 2.75 seconds.
        co_await Wait(LookRandom().Float(_time, _time + kLongestExtraWait));
        _anim->Play(_nameAnim);
    }
}

void ParticalControl::Bind(Binder& bind) { bind.Optional("_eff", _eff); }

Routine ParticalControl::ShowInTurn() {
    for (const Ref<Object>& effect : _eff) {
        effect->Show();
        co_await Wait(kSecondsBetweenEffects);
    }
}

void AutoDeactive::Bind(Binder& bind) {
    bind.Required("namePool", namePool);
    bind.Optional("delaytime", delaytime);
}

void AutoDeactive::OnEnabled() {
    // A countdown left from the last use could otherwise send the reused effect back early.
    CancelDeferred();
    if (delaytime != 0) Defer(delaytime, &AutoDeactive::deactive);
}

void AutoDeactive::deactive() { MyPool::DeActive(namePool, object()); }

void AutoDestroy::Bind(Binder& bind) { bind.Required("_time", _time); }

void AutoDestroy::OnFirstFrame() {
    Defer(_time, [this] { object().Destroy(); });
}

void ChangeScale::Bind(Binder& bind) {
    bind.Optional("_fromScale", _fromScale);
    bind.Optional("_toScale", _toScale);
    bind.Required("_time", _time);
}

void ChangeScale::OnEnabled() {
    if (tween_) tween_->Cancel();
    // Sets the start size at once, so that the object does not appear at the size where the last
    // tween stopped.
    SetScale(_fromScale);
    tween_ = TweenValue(_fromScale, _toScale, _time, [this](float value) { SetScale(value); });
}

void ChangeScale::SetScale(float value) { object().SetLocalScale({value, value, object().localScale().z}); }
