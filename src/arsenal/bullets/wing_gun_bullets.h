#pragma once

#include "arsenal/bullets/straight_bullets.h"

namespace engine {
class Graphic;
class Particles;
}  // namespace engine

// A pellet: scattered at launch, and spent after a short life.
class BulletMiniGun2 final : public BulletPlayerBase {
public:
    void Bind(engine::Binder& bind) override;
    void InitMiniGun2(engine::Object& trs, float damage, float timeDes) override;

private:
    void DoUpdate() override;
    void InvokeDes();  // it flies on unseen while its trail fades
    void deactive() { ReturnToPool(); }

    engine::Ref<engine::Graphic> render;
    engine::Ref<engine::Particles> line;
};

// Leaves the muzzle a few degrees off.
class BulletMiniGun3Control final : public PopInBullet {
public:
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;
};

class BulletMinigun5 final : public PopInBullet {};

// Pierces, and remembers only the last thing that it hurt.
class BulletMinigun6 final : public PopInBullet {
private:
    void DoEnable() override;
    void DoTriggerEnter2D(engine::Collider& col, engine::Vec3 point) override;

    engine::Ref<engine::Collider> _otherObj;
};

// Swerves towards its target's side, the further the higher its number, and then flies ahead. It is turned half round,
// so its speeds are the opposite of what the screen shows.
class BlMinigun7 final : public PopInBullet {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Object& trs, float damage, engine::Object* target) override;

    float id = 1;  // its number in the volley

private:
    void DoUpdate() override;

    float _speedX = 0;  // at launch
    float _speedY = 0;  // once it has straightened
    float _age = 0;
};
