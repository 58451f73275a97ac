#pragma once

#include "arsenal/ships/armed_ship.h"
#include "arsenal/ships/ship_guns.h"

// Ship 3: piercing slugs, homing wing missiles and rockets.
class ThunderGuns final : public ShipGuns {
public:
    // The factors scale the guns' intervals; 0 silences a gun. The last pair of a gun's muzzles can be held back.
    struct Row {
        float mainFactor = 1;
        float wingFactor = 0;
        float rocketFactor = 0;
        bool allRockets = true;
        bool allMissiles = true;
    };

    static Row RowFor(FireMode mode);

    void Bind(engine::Binder& bind) override;
    bool Fire(const Row& row, float attack);  // true when the main gun fired

private:
    engine::Name BlMain;
    engine::Name BlWing;
    engine::Name BlRk;
    Muzzles PosAttack;
    Muzzles PosAttackW;
    Muzzles PosAttackRk;
    float TimeRate = 0;
    float TimeRateWing = 0;
    float TimeRateRk = 0;
    GunClock TimeAttack;
    GunClock TimeAttackWing;
    GunClock TimeAttackRk;
};

class Player3Control final : public ArmedShip<ThunderGuns> {
    void DoUpdate() override;
};
