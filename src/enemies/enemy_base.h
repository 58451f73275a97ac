#pragma once

#include <vector>

#include "engine/engine.h"

class GunControll;
class MovingControl;

// What the level data, or a summoning boss, says about one unit.
struct EnemyStats {
    int coin = 0;
    int score = 0;
    float speed = 0;
    int id = 0;
    engine::Vec3 position{0};
    float hp = 0;
    float damage = 0;
};

// A change of heading on a path.
struct Turn {
    engine::EaseType ease = engine::EaseType::easeInOutQuad;
    float delay = 0;    // seconds of straight flight before it
    float heading = 0;  // where it ends
    float seconds = 0;
};

// An enemy unit. One life runs from the pool through one of the init operations to `des`. Meteors and bosses derive
// from it, but have no mover and take damage in their own ways.
class EnemyBase : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    // The init operations, one for each kind of path; MovingControl tells how they fly.
    void Init(const EnemyStats& stats, float heading);
    void Init(const EnemyStats& stats, float heading, Turn turn);
    void Init(const EnemyStats& stats, float heading, Turn first, Turn second);
    void InitSpeed(const EnemyStats& stats, float targetSpeed, float heading);
    void Follow(const EnemyStats& stats, float heading);
    void LookPlayer(const EnemyStats& stats, float heading);
    void RandomPos(const EnemyStats& stats, float heading, float entrySeconds);
    void Zigzag(const EnemyStats& stats, float heading, float swingSeconds, float swingDegrees);
    void OneTarget(const EnemyStats& stats, float heading, float flightSeconds);

    void hit(float damage);
    // Takes the unit out of play; `iClear` also counts the wave down.
    void des(bool iClear);
    // A lock-on point for homing weapons, or null outside the list.
    engine::Object* GetPosition(int index) const;

    bool _checkFire = false;  // its guns may start
    float hp = 0;
    float speed = 0;
    float _damge = 0;                  // of each of its shots
    float _speedDelay = 0;             // the speed that it will have later
    bool _checkUltimateBoss6 = false;  // a boss's minion, which belongs to no wave; set after the init

protected:
    void OnEnabled() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FlashHit();

    engine::Name _nameEff;  // its explosion

private:
    MovingControl& Prepare(const EnemyStats& stats);
    engine::Routine ChangeGun();
    engine::Routine SetActiveRocket();
    void Die();
    void CreateItem();

    engine::Ref<MovingControl> move;
    engine::Ref<engine::Animator> _hitFlash;
    std::vector<engine::Ref<engine::Object>> ListPos;
    std::vector<engine::Ref<engine::Object>> _gun;         // mounts 0 and 2 take turns with the rest
    float _wait = 0;                                       // seconds that each turn lasts
    std::vector<engine::Ref<GunControll>> _rocketOneTurn;  // entry 1 joins in late
    float _waitForRocket = 0;

    int _idEnemy = 0;
    int _scorePerE = 0;
    int _randomItemSuper = 0;
    bool _checkDie = false;
    bool _checkScore = false;  // the player killed it
    bool _checkOnScreen = false;
};

// An ordinary unit of a wave.
class E1Control : public EnemyBase {};
