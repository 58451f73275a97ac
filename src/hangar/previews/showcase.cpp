/*
 * Runs a card's two parts side by side: the Change routine moves the level and super flag through
 * stages of 3 seconds, while OnFrame picks Fire or Rest by the card's distance from the middle.
 */
#include "hangar/previews/showcase.h"

#include "engine/engine.h"

using namespace engine;

void Showcase::Bind(Binder& bind) {
    bind.Required("_anim", _anim);
    bind.Optional("CountItemBullet", CountItemBullet);
}

void Showcase::OnEnabled() {
    _anim->Play("Idle-Normal");
    Start(Change());
}

void Showcase::OnFrame() {
    if (std::abs(object().position().x) < _plan.gate)
        Fire();
    else
        Rest();
}

Routine Showcase::Change() {
    if (_plan.waitsFirst) co_await Wait(kStageSeconds);
    for (;;) {
        CountItemBullet = _plan.lowLevel;
        isSuper = false;
        // Only a round that follows super mode transforms back; the others go straight to idle.
        _anim->Play(_anim->state() == "Idle-Super" ? "Transform-Normal" : "Idle-Normal");
        co_await Wait(kStageSeconds);

        CountItemBullet = _plan.middleLevel;
        _anim->Play("Idle-Normal");
        co_await Wait(kStageSeconds);

        isSuper = true;
        // Called after the level and isSuper are set, so an override may replace either.
        BeginSuper();
        _anim->Play("Transform-Super");
        co_await Wait(kStageSeconds);
    }
}
