/*
 * Builds the ship cards in layers on top of Showcase, which calls Fire and Rest by the card's
 * place on the screen. ShipPreview adds the damage and the super effects, ArmedPreview adds the
 * guns, and each final class chooses how those guns are fired. The side beams of Player5Menu work
 * the other way round and ask their card for its fire mode.
 */
#pragma once

#include <vector>

#include "arsenal/ships/alpha_hawk.h"
#include "arsenal/ships/chimera.h"
#include "arsenal/ships/cruiser.h"
#include "arsenal/ships/hypersonic.h"
#include "arsenal/ships/shock_wave.h"
#include "arsenal/ships/side_laser.h"
#include "arsenal/ships/thunder.h"
#include "hangar/previews/showcase.h"

// A ship on its hangar card. It fires the very guns that the ship carries into battle, without a sound.
class ShipPreview : public Showcase {
public:
    void Bind(engine::Binder& bind) override;
    // Put together anew on each call from fields that the stage routine changes, so a stored copy
    // goes stale at the next stage. It is public because LazerPlayerMenu calls it.
    FireMode fireMode() const { return {CountItemBullet, isSuper, _damage}; }

protected:
    ShipPreview(Plan plan, float damage) : Showcase(plan), _damage(damage) {}
    void OnEnabled() override;

private:
    void BeginSuper() override;

    float _damage;
    std::vector<engine::Ref<engine::Particles>> _particalUltimate;
};

// Holds the guns under their own type, so each card can call what only its guns offer without a
// cast.
template <class Guns>
class ArmedPreview : public ShipPreview {
public:
    void Bind(engine::Binder& bind) override {
        ShipPreview::Bind(bind);
        bind.Required("_guns", _guns);
    }

protected:
    using ShipPreview::ShipPreview;

    engine::Ref<Guns> _guns;
};

class Player1Menu final : public ArmedPreview<CruiserGuns> {
public:
    Player1Menu();

private:
    void Fire() override { _guns->Fire(fireMode()); }
};

class Player2Menu final : public ArmedPreview<HypersonicGuns> {
public:
    Player2Menu();
    void Bind(engine::Binder& bind) override;

private:
    void Fire() override;
    // Called in each frame outside the gate, so it repeats for as long as the card is away from
    // the middle.
    void Rest() override { _guns->CeaseFire(); }

    HypersonicGuns::RestPoints _endPosition{};  // from the ship, so that they slide with the card
};

class Player3Menu final : public ArmedPreview<ThunderGuns> {
public:
    Player3Menu();

private:
    void Fire() override;
};

class Player4Menu final : public ArmedPreview<AlphaHawkGuns> {
public:
    Player4Menu();

private:
    void Fire() override { _guns->Fire(fireMode()); }
};

// Declared ahead because the card and its beams refer to each other.
class LazerPlayerMenu;

class Player5Menu final : public ArmedPreview<ShockWaveGuns> {
public:
    Player5Menu();
    void Bind(engine::Binder& bind) override;

private:
    void Fire() override;
    void Rest() override;
    // Switching the card off ends the beams in the same way as leaving the gate.
    void OnDisabled() override { Rest(); }

    engine::Ref<LazerPlayerMenu> _lazerLeft;
    engine::Ref<LazerPlayerMenu> _lazerRight;
};

// A side beam that hits nothing.
class LazerPlayerMenu final : public SideBeam {
public:
    void Init(Player5Menu& pl);

private:
    void OnFrame() override;
    // Follows the card's level and super mode as they change. Init must have run first, since
    // _player is empty until then.
    FireMode ownerMode() const override { return _player->fireMode(); }
    // One stage, so that the beam's super mode matches the card's.
    float superSeconds() const override { return Showcase::kStageSeconds; }

    engine::Ref<Player5Menu> _player;
};

class Player6Menu final : public ArmedPreview<ChimeraGuns> {
public:
    Player6Menu();

private:
    void Fire() override { _guns->Fire(fireMode()); }
};
