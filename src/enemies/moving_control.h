#pragma once

#include "enemies/enemy_base.h"

// Flies an enemy unit along its path, arms its guns, and removes it once it has left the play area. A unit flies along
// its own up, so a heading of 180 is straight down the screen.
class MovingControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    void Line(engine::Vec3 pos, float heading);
    // A turning unit may be outside the play area until its last turn is complete.
    void OneTurn(engine::Vec3 pos, float heading, Turn turn);
    void TwoTurn(engine::Vec3 pos, float heading, Turn first, Turn second);
    // Swings once a second, always towards and past straight down.
    void Zigzag(engine::Vec3 pos, float heading, float swingSeconds, float swingDegrees);
    void ChangeSpeed(engine::Vec3 pos, float targetSpeed, float heading);
    void Follow(engine::Vec3 pos, float heading);
    // Aims at the ship once, then flies straight.
    void LookPlayer(engine::Vec3 pos, float heading);
    // Drops in, then roams the upper screen until it is killed.
    void MoveRandom(engine::Vec3 pos, float heading, float entrySeconds, float roamingSpeed);
    // Flies roughly along `heading`, then hovers until it is killed.
    void OneTarget(engine::Vec3 pos, float heading, float flightSeconds);

private:
    enum class MovingType { none, line, follow, random };

    void OnEnabled() override;
    void OnFrame() override;
    void Begin(MovingType type, engine::Vec3 pos, float heading);
    void Home();
    void Roam();
    void MoveRandom();
    void RotationZ(float heading) { object().SetHeading(heading); }
    void CheckDesOutSence() { --_count; }
    engine::Tween& TweenHeading(float from, float to, float seconds);
    engine::Routine Create();  // arms the guns
    engine::Routine OneTurnCoroutinne(float heading, Turn turn);
    engine::Routine TwoTurnCoroutinne(float heading, Turn first, Turn second);
    engine::Routine ChangeAngle(float swingSeconds, float swingDegrees);
    engine::Routine OneTargetCoroutine(float seconds);

    engine::Ref<EnemyBase> E;
    MovingType movingType = MovingType::none;
    int _count = 0;  // turns still to complete
    bool _checkChangeSpeed = false;
    engine::Vec3 _target{0};
    float _speedRandom = 0;
};
