#pragma once

#include "engine/engine.h"
#include "engine/physics/collider.h"

// What a gun hands to each of its shots. Only the kinds that change speed read the last four.
struct ShotValues {
    float _speed = 0;
    float _damge = 0;
    float _firstSpeed = 0;
    float _delaySpeed = 0;       // the speed that it ends with
    float _timeChangeSpeed = 0;  // seconds before the change
    float _timeDelayChange = 0;  // seconds that the change takes
};

// A hostile projectile. It hits once, and returns to its pool on a hit or outside the play area. Moving is left to the
// kinds, which fly along their own up.
class BulletEnemyBase : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    virtual void Init(const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot);
    engine::Vec2 hitBox() const { return _size; }

protected:
    void OnFrame() override;

    // The ship, its shield or the bomb blast, if the shot touches one.
    engine::Collider* Touching() const;
    bool InPlayArea() const;
    // For the kinds that may leave the play area: too far out to matter again.
    bool Lost() const;
    void ReturnToPool();

    ShotValues shot;
    bool _checkFire = false;  // it can hit

private:
    void DoTriggerEnter2D(const engine::Collider& other);
    engine::Collider* Cast(engine::LayerMask mask, engine::Vec2 direction) const;

    engine::Ref<engine::Object> _origi;  // the middle of its hit box
    engine::Vec2 _size{0};
    float _distance = 0;        // how far up the screen the box is swept
    engine::LayerMask _layer;   // what it can hit
    engine::LayerMask _layer1;  // the play area
    bool _checkDes = false;     // this launch has used its one hit
};

// Takes a projectile from the enemies' pool and launches it.
void LaunchShot(engine::Name kind, const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot);

// Whether a collider of this tag stops hostile fire.
bool StopsShots(engine::Name tag);
