#pragma once

#include <array>

#include "arsenal/ships/armed_ship.h"
#include "arsenal/ships/ship_guns.h"

class Player2Control;

namespace engine {
class Particles;
}

// Ship 2: up to four lightning bolts, which aim by themselves, with wing shots and rockets beside them.
class HypersonicGuns final : public ShipGuns {
public:
    static constexpr std::size_t kBolts = 4;
    using RestPoints = std::array<engine::Vec3, kBolts>;  // in the world

    void Bind(engine::Binder& bind) override;

    // Takes the bolts from the pool, hidden, the first time. Without a ship they seek no enemy.
    void ArmBolts(float damage, const RestPoints& restPoints, Player2Control* ship);
    void Fire(FireMode mode);
    void CeaseFire();

    engine::Ref<engine::Object> StartPosAttack;  // where the bolts start

private:
    void ShowBolts(std::size_t count);

    engine::Name BlName;
    engine::Name BlWingName;
    engine::Name BLRK;
    Muzzles PosWing;
    Muzzles PosRk;
    float TimeRateWing = 0;
    float TimeRateRk = 0;
    engine::Ref<engine::Particles> particl;  // crackles at the muzzle
    std::array<engine::Ref<engine::Object>, kBolts> ListBullet;
    GunClock TimeAttackWing;
    GunClock TimeAttackRk;
};

class Player2Control final : public ArmedShip<HypersonicGuns> {
public:
    void Bind(engine::Binder& bind) override;
    void Hit(float damage) override;

private:
    void DoStart() override;
    void DoUpdate() override;
    void Attack() override;

    HypersonicGuns::RestPoints _endPos{};
};
