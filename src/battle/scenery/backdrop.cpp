/*
 * Scrolls background layers and drifting items by speed times elapsed time, and puts each back at
 * a fixed position once it has passed its limit.
 */
#include "battle/scenery/backdrop.h"

#include "engine/engine.h"

using namespace engine;

ENGINE_COMPONENT(bgPosXControl);
ENGINE_COMPONENT(ItemInBox);

void bgPosXControl::Bind(Binder& bind) {
    bind.Optional("speed", speed);
    bind.Required("_speedBG", _speedBG);
    bind.Required("_limitY", _limitY);
    bind.Optional("_limitX", _limitX);
    bind.Required("_pos", _pos);
}

void bgPosXControl::OnPhysicsStep() {
    Object& layer = object();
    layer.Move(layer.up() * (-_speedBG * Time::delta()));
    if (layer.position().y < _limitY) layer.SetPosition(_pos);

    // The absolute value keeps the lower bound from exceeding the upper, which std::clamp
    // requires. With _limitX = 2, speed = 0.1 and the parent at x = 3, the shift is 2 and the
    // layer stands at OriPos - 0.2.
    const float bound = std::abs(_limitX);
    const float shift = std::clamp(layer.parent()->position().x, -bound, bound);
    layer.SetLocalPosition(OriPos - shift * speed, layer.localPosition().y);
}

void ItemInBox::Bind(Binder& bind) {
    bind.Optional("_speedX", _speedX);
    bind.Optional("_speedY", _speedY);
    bind.Optional("_limitX", _limitX);
    bind.Optional("_limitY", _limitY);
    bind.Required("_posResstart", _posResstart);
}

void ItemInBox::OnFrame() {
    const Vec3 next = object().localPosition() + Vec3(_speedX, _speedY, 0) * Time::delta();
    // Both limits are lower ones, so only drifting down or left brings an item back to its start.
    object().SetLocalPosition(next.y < _limitY || next.x < _limitX ? _posResstart : next);
}
