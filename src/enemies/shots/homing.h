#pragma once

#include "enemies/shots/projectile.h"

namespace engine {
class Particles;
}

// A projectile that steers, and that stays out, unseen, for a while after its hit, so that its trail can fade.
class HomingShot : public BulletEnemyBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(const ShotValues& values, engine::Vec3 pos, engine::Vec3 rot) override;

protected:
    // Ends it against something of this tag, with damage if that is the ship.
    void Strike(engine::Name tag);

    float speedRoation = 0;   // the most that it turns, in degrees a frame
    bool _checkFind = false;  // it is steering

private:
    // Runs from the launch; the steering ends with it.
    virtual engine::Routine Guide() = 0;
    engine::Routine Steer();
    void deactive() { ReturnToPool(); }

    engine::Ref<engine::Graphic> render;
    engine::Ref<engine::Particles> line;
};

// Follows the ship for a while, then flies straight.
class BulletFollowPlayer : public HomingShot {
private:
    void OnFrame() override;
    engine::Routine Guide() override;
};

// Swerves outwards, then steers at the point where the ship was.
class RocketOneTurn : public HomingShot {
private:
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Guide() override;

    engine::Vec3 target{0};
};
