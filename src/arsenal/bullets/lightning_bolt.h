#pragma once

#include "arsenal/bullets/bullet_player_base.h"

class EnemyBase;

namespace engine {
class Bolt;
}

// One of ship 2's four bolts: a line from the muzzle to an enemy, which it damages once a period. Bolt n takes the
// n-th nearest enemy. Without an enemy, or without a ship, it points at its rest point.
class BulletPlayer2Control final : public BulletPlayerBase {
public:
    void Bind(engine::Binder& bind) override;
    void InitBlPlayer2(engine::Object& StartObj, float damage, int indexBl2, engine::Vec3 EndPosion,
                       Player2Control* pl2) override;

private:
    void DoEnable() override;
    void DoUpdate() override;
    void OrderEnemies();
    void CallNull() { _end = GetTarget(indexBl); }  // retargets
    engine::Object* GetTarget(int index);
    void CallAttack();
    void MoveLine();

    engine::Ref<engine::Bolt> Lighting;
    engine::Ref<engine::Object> _endMarker;  // sparks where the line ends
    float _period = 0;                       // seconds between two strikes
    double _countdown = 0;

    engine::Ref<Player2Control> player;
    int indexBl = 0;
    engine::Ref<EnemyBase> e;
    engine::Ref<engine::Object> _start;
    engine::Ref<engine::Object> _end;  // a lock-on point of `e`
    engine::Vec3 _restPoint{0};
};
