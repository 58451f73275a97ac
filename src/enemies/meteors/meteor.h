#pragma once

#include "enemies/enemy_base.h"
#include "engine/physics/collider.h"

// A meteor of the bonus maps. It bounces about until it is shot, and then splits into two of the next smaller size.
class StoneControl : public EnemyBase {
public:
    // An id is a size; from this one on it is that much more than the size of a meteor that never splits.
    static constexpr int kFirstSolidId = 20;

    void Bind(engine::Binder& bind) override;
    void Init(int id, engine::Vec3 dir, engine::Vec3 trans, int health);
    void Hit(int damage);

private:
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Head(engine::Vec2 towards);
    void DropReward();
    void Split();

    int _id = 0;
    float _hp = 0;
    float _hpMax = 0;
    float _damage = 0;
    float _speed = 0;
    engine::Vec2 direction{0};
    engine::Vec3 _speedCon{0};  // spin, degrees a second

    engine::Ref<engine::Body> rb;
    engine::Ref<engine::Object> _con;  // the child that spins
    std::vector<float> _ListDamage;    // by size
    std::vector<float> _ListSpeed;
    engine::Name _namePool;
};
