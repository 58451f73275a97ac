#pragma once

#include "arsenal/ships/armed_ship.h"
#include "arsenal/ships/ship_guns.h"

// Ship 4: bursts that ripple along two rows of muzzles, wing shots, and a rocket in super mode.
class AlphaHawkGuns final : public ShipGuns {
public:
    void Bind(engine::Binder& bind) override;
    bool Fire(FireMode mode);  // true when a burst began

private:
    engine::Routine Create(int pairs, float damage);

    engine::Name _namebull1;
    engine::Name _nameWing;
    engine::Name _nameSuper;
    Muzzles _posAttackLeft;
    Muzzles _posAttackRight;
    Muzzles _posWingLeft;
    Muzzles _posWingRight;
    GunClock TimeAttack;
    GunClock _timeAttackWing;
    GunClock _timeAttackRocket;
};

class Player4Control final : public ArmedShip<AlphaHawkGuns> {
    void DoUpdate() override;
};
