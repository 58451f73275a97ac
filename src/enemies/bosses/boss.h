#pragma once

#include "enemies/enemy_base.h"

class GunControll;
namespace engine {
class Image;
}

// The one controller of every boss and mini-boss: it descends to its station, wanders there and runs the attack
// schedule of its boss id. The schedules are in ultimates.cpp.
class Boss1Controll : public EnemyBase {
public:
    static inline engine::Instance<Boss1Controll> _instance;

    void Bind(engine::Binder& bind) override;

    // The spawner pays the score itself, and no kill pays coins.
    void Init(int coinPerE, int scorePerE, engine::Vec3 _position, float sp, float health, float damge);
    void Hit(float damge);
    // A summoned minion has left play.
    void CreateUlti6();

    float _hp = 0;

private:
    using Schedule = engine::Routine (Boss1Controll::*)();

    void OnCreated() override { _instance = this; }
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Arrive();
    void PickWanderTarget();
    void Die();

    // Events of the animation "Boss1-Attack".
    void StartAttack();
    void Attack();
    void BackFire();

    void BindSchedule(engine::Binder& bind);
    void StartSchedule();
    engine::Routine CreateUltiBoss1();
    engine::Routine CreateUltiBoss2();
    engine::Routine CreateUltiBoss3();
    engine::Routine CreateUltiBoss4();
    engine::Routine CreateUltiBoss6();
    engine::Routine CreateUltiBoss7();
    engine::Routine CreateUltiBoss8();
    engine::Routine CreateUltiBoss10();
    engine::Routine CreateBulletBoss6();
    engine::Routine CreateBulletBoss7();
    engine::Routine TestGunBoss8();
    engine::Routine TestGunBoss9();

    void FireBigShot();
    void ThrowBlackHole(float flightSpeed);
    void SummonGuard(engine::Name item);

    float _speed = 0;
    float _limitY = 0;  // height of its station
    float _hpMax = 0;
    engine::Ref<engine::Image> _hpImage;
    engine::Vec3 _target{0};
    bool _checkMove = false;  // it has arrived

    int _checkIdBoss = 0;          // 1 to 10 pick a schedule; any other id leaves the fight to the guns
    float _timeDelayUltimate = 0;  // seconds before each ultimate
    float _timeDelayGun = 0;       // seconds until the second gun joins in
    float _speedUltimate = 0;      // of the big shot
    int _countUltiBoss10 = 0;      // minions lost since the last pair was called

    engine::Name _ultimate;                      // the big shot
    engine::Name _ulti2;                         // the black hole
    engine::Ref<engine::Object> _ulti;           // the laser
    engine::Ref<engine::Object> _ultimateBoss4;  // the extra part of ids 4 and 5, the charge sign of id 6
    engine::Ref<engine::Object> _pos;            // the muzzle
    engine::Ref<engine::Animator> _ani;
    std::vector<engine::Ref<GunControll>> _gunBase;
    std::vector<engine::Ref<GunControll>> _gunFollowBase;
};
