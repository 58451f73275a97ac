#pragma once

#include <array>

#include "arsenal/ships/armed_ship.h"
#include "arsenal/ships/ship_guns.h"

// Ship 6: volleys from a set of muzzles for each power level, and two side guns.
class ChimeraGuns final : public ShipGuns {
public:
    void Bind(engine::Binder& bind) override;
    void Fire(FireMode mode);

private:
    void FireMainVolley(const Muzzles& muzzles, float damage);

    engine::Name Bl1;  // main gun
    engine::Name Bl2;  // side gun 1
    engine::Name Bl3;  // side gun 2
    std::array<Muzzles, kFireRows> PosAttack1;
    Muzzles PosShotG;
    Muzzles PosShotGun2;
    std::vector<float> TimeRateMainGun;
    std::vector<float> TimeRateShotGun1;
    std::vector<float> TimeRateShotGun2;
    GunClock TimeAttack;
    GunClock TimeAttackShotGun1;
    GunClock TimeAttackShotGun2;
};

class Player6Control final : public ArmedShip<ChimeraGuns> {
    void DoUpdate() override;
};
