#pragma once

#include <vector>

#include "arsenal/escorts/escort.h"

class EscortBeam;
class PlayerControl;

// The sidekick: a drone that swings between the bottom corners while the finger is down, and fires while the ship may.
class SlotMinigunBase : public Escort {
public:
    static constexpr int kSidekicks = 7;
    static constexpr int kLevels = 21;

    static inline engine::Instance<SlotMinigunBase> _instance;  // the one in battle, never one on a hangar card

    void Bind(engine::Binder& bind) override;
    void Join(PlayerControl& player);
    void Rearm() override;
    void SuperMode();
    void EndSuperMode();
    void Dock();  // under the ship, to leave with it
    void Hit();   // the ship has died

protected:
    virtual void DoUpdate();
    void Roam();
    // True once the time of the next volley has passed; the one after it is then an interval away.
    bool Overdue(bool super);

    engine::Name _nameBullet;
    std::vector<float> _timeRate;
    std::vector<float> _damage;
    std::vector<engine::Ref<engine::Object>> _posAttack;
    double _timeAttack = 0;  // on the game clock

private:
    void OnFrame() override;

    int _id = 0;
    float _speed = 0;  // world units a second of real time
    engine::Vec3 _target{0, -5, 0};
    engine::Ref<PlayerControl> _player;
    bool _isSuper = false;
};

// Cluster shells.
class SlotMinigun1Control final : public SlotMinigunBase {
public:
    void Fire(bool super) override;
    void FireShells(bool super, int countBullet);  // each of which splits into that many
};

// One to three straight shots.
class SlotMinigun2Control final : public SlotMinigunBase {
public:
    void Fire(bool super) override;
    void FireOneShot(bool super);
};

// Bursts.
class SlotMinigun3Control final : public SlotMinigunBase {
public:
    void Bind(engine::Binder& bind) override;
    void Fire(bool super) override;

private:
    std::vector<int> _count;
    std::vector<float> _timeWait;  // between the shots of a burst
};

// A beam that holds on to the nearest enemy until it is gone. `_timeRate` is how long it burns.
class Sidekick4Control final : public SlotMinigunBase {
public:
    void Bind(engine::Binder& bind) override;
    void Fire(bool super) override;

private:
    void DoUpdate() override;
    engine::Object* HoldTarget();
    engine::Object* NearestEnemy() const;

    engine::Ref<EscortBeam> _beam;
    std::vector<float> _timeDelay;  // how long it rests
    engine::Ref<engine::Object> _targetObj;
    bool _checkFire = false;  // the cycle has begun
};

// One carrier at a time.
class Sidekick6Control final : public SlotMinigunBase {
public:
    void Fire(bool super) override;
};

// Single shots, from a drone that roams twice as fast.
class Sidekick7Control final : public SlotMinigunBase {
public:
    void Fire(bool super) override;

private:
    void DoUpdate() override;
};
