#pragma once

#include "arsenal/ships/fire_mode.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

class PlayerControl;

namespace engine {
class Line;
}

// The look and the rhythm of ship 5's side beams, in battle and in the hangar: they pulse, and burn without a break in
// super mode.
class SideBeam : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    float width() const;
    void FadeOut();  // and stays dark

protected:
    virtual FireMode ownerMode() const = 0;
    virtual float superSeconds() const = 0;

    void Ignite();  // shows it, dark and at the start of its rhythm
    void KeepRhythm(bool mayPulse);
    void DrawUpright();

    engine::Ref<engine::Object> _start;
    engine::Ref<engine::Object> _end;
    bool _checkFire = false;  // the beam is live

private:
    engine::Routine Action();  // the pulses
    engine::Routine Super();
    void BeginPulses();
    void DoDisable();  // after a super beam
    void Switch(bool live);

    engine::Ref<engine::Line> _line;
    float _sizeLazer = 0;      // the full width
    float _timeFire = 0;       // seconds that a pulse is live
    int _lvToActive = 0;       // below this power level it is put away after a super beam
    bool _check = false;       // pulsing
    bool _checkSuper = false;  // the super beam has begun
};

// A side beam in battle. It stops at the first unit above it, but hurts neither bosses nor meteors.
class LazerPlayerBase : public SideBeam {
public:
    void Bind(engine::Binder& bind) override;
    void Init(float damage, PlayerControl& pl);

protected:
    virtual void DoUpdate();

private:
    void OnFrame() override { DoUpdate(); }
    FireMode ownerMode() const override;
    float superSeconds() const override;
    void DoOnTrigger(engine::Collider& other);

    engine::Vec2 _sizeBox{0};
    engine::LayerMask _layer;
    engine::Ref<PlayerControl> _player;
    float _damage = 0;
};

// Stays upright even when it meets a unit with the edge of its box.
class LazerPlayer5 final : public LazerPlayerBase {
    void DoUpdate() override;
};
