#pragma once

#include "arsenal/ships/armed_ship.h"
#include "arsenal/ships/ship_guns.h"

class LazerPlayerBase;

// Ship 5: bursts of widening waves and side rockets. Its two lasers belong to whoever fires these guns.
class ShockWaveGuns final : public ShipGuns {
public:
    void Bind(engine::Binder& bind) override;
    bool Fire(FireMode mode);  // true when the lasers are to be shown

private:
    void OnEnabled() override { _checkFire = false; }
    engine::Routine CreateNormal();
    engine::Routine CreateSuper();

    engine::Name Bl1;
    engine::Name BlRocket;
    engine::Ref<engine::Object> PosAttack;
    Muzzles PosShotG;
    float TimeRate = 0;                  // between the waves of a burst
    std::vector<int> _countBulletMain;   // waves in a burst, by power level
    std::vector<float> TimeRateMainGun;  // the pause after a burst
    std::vector<float> TimeRateShotGun;
    GunClock TimeAttackShotGun;
    FireMode _mode;           // the latest, which a running burst follows
    bool _checkFire = false;  // a burst is running
};

class Player5Control final : public ArmedShip<ShockWaveGuns> {
public:
    void Bind(engine::Binder& bind) override;

private:
    void DoUpdate() override;
    void ActionOnWin() override;

    engine::Ref<LazerPlayerBase> _lazerLeft;
    engine::Ref<LazerPlayerBase> _lazerRight;
};
