#pragma once

#include "arsenal/player_control.h"
#include "engine/data/binder.h"

// A ship with its kind of guns, which stand on the same object.
template <class Guns>
class ArmedShip : public PlayerControl {
public:
    void Bind(engine::Binder& bind) override {
        PlayerControl::Bind(bind);
        bind.Required("_guns", _guns);
    }

protected:
    engine::Ref<Guns> _guns;
};
