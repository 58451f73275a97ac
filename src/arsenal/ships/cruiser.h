#pragma once

#include "arsenal/ships/armed_ship.h"
#include "arsenal/ships/ship_guns.h"

// Ship 1: a three-step main cycle, a shotgun and wing shots.
class CruiserGuns final : public ShipGuns {
public:
    void Bind(engine::Binder& bind) override;
    bool Fire(FireMode mode);  // true when the main gun fired

private:
    void FireMainStep(bool wide, float damage);

    engine::Name Bl1;  // centre
    engine::Name Bl2;  // inner pair
    engine::Name Bl3;  // outer pairs
    engine::Name BlShotG;
    engine::Name BlWing;
    engine::Ref<engine::Object> PosAttack1_1;
    Muzzles PosAttack1_2;
    Muzzles PosShotG;
    Muzzles PosShotW;
    GunClock TimeAttack;
    GunClock TimeAttackShotGun;
    GunClock TimeAttackWingGun;
    int countAttack = 0;  // the step of the main cycle
};

class Player1Control final : public ArmedShip<CruiserGuns> {
    void DoUpdate() override;
};
