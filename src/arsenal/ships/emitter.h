#pragma once

#include "engine/scene/component.h"

// Fires harmless shots from its own object for ever; the hangar's cards of ships to come carry it.
class Player7Control final : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override { Start(Create()); }
    engine::Routine Create();

    engine::Name _nameBullet;
    engine::Name _namePool;
    float _wait = 0;  // seconds before each shot
};
