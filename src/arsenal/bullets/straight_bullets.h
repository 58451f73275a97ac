#pragma once

#include "arsenal/bullets/bullet_player_base.h"

// Flies straight, and grows from a speck to its full size as it leaves the muzzle.
class PopInBullet : public BulletPlayerBase {
protected:
    void DoEnable() override;
    void DoUpdate() override;
    void Grow();

private:
    void OnCreated() override { OriScale = object().localScale(); }

    engine::Vec3 OriScale{1};
    bool isScale = false;  // still growing
};

class BulletPlayer1_1Control final : public PopInBullet {};
class BlWingPlayer2 final : public PopInBullet {};
class RkPlayer3Control final : public PopInBullet {};

// Ship 6 changes the speed of single shots, so each new shot starts from the template's again.
class BulletPlayer6_1 final : public PopInBullet {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;

private:
    float _templateSpeed = 0;
};

// Ship 3's slug: its own collider damages whatever it passes through.
class BulletPlayer3_1Control final : public BulletPlayerBase {
private:
    void DoUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

// Ship 5's wave: it pierces, and widens as it flies.
class BulletPlayer5Control final : public BulletPlayerBase {
public:
    void Bind(engine::Binder& bind) override;
    void Init(engine::Object& trs, float damage, engine::Object* target = nullptr) override;

private:
    void DoUpdate() override;
    void Resize(engine::Vec3 scale);

    engine::Vec3 _originScale{1};
    float _changeScale = 0;  // a second
};
