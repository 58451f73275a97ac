#pragma once

#include <vector>

#include "arsenal/escorts/escort.h"
#include "engine/physics/collider.h"

class EscortBeam;
class PlayerControl;

// A wing gun: it trails its anchor on the ship, and fires while the ship may.
class MinigunBase : public Escort {
public:
    static constexpr int kGuns = 8;
    static constexpr int kLevels = 10;
    static constexpr float kLeftAngle = 180;  // mirrors the art, which is drawn for the right wing

    void Bind(engine::Binder& bind) override;
    void Init(float Angle, PlayerControl& player);
    void Rearm() override;
    void SuperMode() { Transform(true); }
    void EndSuper() { Transform(false); }

    bool _checkLeft = false;

protected:
    virtual void DoUpdate();
    bool Due() const;
    // True when a volley is due, and moves that time on. A late volley does not delay those after it.
    bool DueOnGrid(float interval);

    engine::Ref<PlayerControl> playerControl;
    double TimeAttack = 0;  // of the next volley, on the game clock
    std::vector<float> _damge;

private:
    void OnFrame() override;
    void Follow();

    int _id = 0;
};

// Salvos of homing rockets.
class RocketPlControl final : public MinigunBase {
public:
    void Bind(engine::Binder& bind) override;
    void Fire(bool super) override;

private:
    void OnEnabled() override { _check = false; }
    engine::Routine Salvo(bool super);

    engine::Name BlRoc;
    std::vector<engine::Ref<engine::Object>> PosFire;
    std::vector<float> TimeRate;  // the pause after a salvo
    std::vector<int> _count;
    bool _check = false;  // a salvo is running
};

// Volleys of short-lived pellets.
class MiniGun2Control final : public MinigunBase {
public:
    void Bind(engine::Binder& bind) override;
    void Fire(bool super) override;
    void FirePellets(bool super, float lifeSeconds);

private:
    engine::Name BlName;
    engine::Ref<engine::Object> PosFire;
    std::vector<float> TimeRate;
};

// Bursts.
class MiniGun3Control final : public MinigunBase {
public:
    void Bind(engine::Binder& bind) override;
    void Fire(bool super) override;

private:
    engine::Name nameBl;
    std::vector<float> _waitTurn;  // from the start of one burst to the next
    std::vector<float> TimeRate;   // between its shots
    std::vector<int> _count;
};

// A pulsing beam that stops at the first unit above it. The battle's first super mode makes it burn without a break.
class LaserMinigun4 final : public MinigunBase {
public:
    static constexpr float kPulseSeconds = 1.25f;
    static constexpr float kRestSeconds = 1;
    static constexpr float kShortestSuperSeconds = 4;

    void Bind(engine::Binder& bind) override;
    void Fire(bool super) override;

private:
    void DoUpdate() override;
    void Strike();

    engine::Ref<EscortBeam> _beam;
    engine::Vec2 _size{0};
    engine::LayerMask _layer;
    bool _check = false;       // the pulses have begun
    bool _checkSuper = false;  // the super beam has been spent
};

// One shot at a time; the two guns after it fire more shots on the same cadence.
class Minigun6Control : public MinigunBase {
public:
    void Bind(engine::Binder& bind) override;
    void Fire(bool super) final;

protected:
    virtual void Volley(bool super);

    engine::Name nameBl;

private:
    std::vector<float> _waitTurn;
};

// Fans that widen with the level.
class MiniGun5Control final : public Minigun6Control {
public:
    void Bind(engine::Binder& bind) override;

private:
    void Volley(bool super) override;
    const std::vector<float>& Fan(bool super) const;

    std::vector<float> _rot3, _rot4, _rot5, _rot6;  // headings
};

// Shots that swerve towards the ship's side before they fly ahead.
class Minigun7 final : public Minigun6Control {
public:
    void Bind(engine::Binder& bind) override;

private:
    void Volley(bool super) override;

    engine::Ref<engine::Object> _posAttackLeft;
    engine::Ref<engine::Object> _posAttackRight;
    float _idPlus = 1;  // the number of a volley's first shot; a lower one keeps the volley narrow
};
