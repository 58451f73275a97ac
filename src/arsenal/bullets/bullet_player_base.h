#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

class Player2Control;

// Every projectile of the player's side: pooled, tested against the enemies with a box cast in each frame, and handed
// back when it hits or leaves the play area. The kinds add their motion and their own ends.
class BulletPlayerBase : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    // Places the shot at the muzzle `trs` and arms it. Only homing kinds look at the target.
    virtual void Init(engine::Object& trs, float damage, engine::Object* target = nullptr);
    virtual void InitBulletSlot1(engine::Object& trs, float damage, int countBullet);
    // These two leave placing and arming to the kind that replaces them.
    virtual void InitBlPlayer2(engine::Object& StartObj, float damage, int indexBl2, engine::Vec3 EndPosion,
                               Player2Control* pl2);
    virtual void InitMiniGun2(engine::Object& trs, float damage, float timeDes);

    float speed = 0;  // world units a second
    float _damage = 0;

protected:
    virtual void DoUpdate();  // the hit test; no kind's frame step runs while time stands still
    virtual void DoEnable() {}
    virtual void DoTriggerEnter2D(engine::Collider& col, engine::Vec3 point);  // the hit rule

    void CheckListEnemy(engine::Object& obj, engine::Vec3 point);  // damages each object once per shot
    void DoOnDestroy(engine::Object& obj, engine::Vec3 point);     // the damage and its effect

    // The pieces of the hit test and of a flight, for kinds that order them in their own way.
    std::optional<engine::CastHit> Cast(engine::LayerMask mask) const;
    bool InPlayArea() const { return Cast(_layer1).has_value(); }
    void TestForHit();
    void FlyAhead();
    void ShowEffect(engine::Vec3 point);
    void ReturnToPool();

    engine::Name EffectDestoy;  // the hit effect, from the bullet's own pool; may be empty
    engine::Name namePool;
    engine::Ref<engine::Object> _origi;  // where the casts start; the bullet itself when left out
    engine::Vec2 _size{0};
    float _distance = 0;             // swept up the screen, whatever the heading
    engine::LayerMask _layer;        // what it can hit
    engine::LayerMask _layer1;       // the play area
    bool _checkFire = false;         // armed
    bool _destroyWithEnemy = false;  // otherwise it pierces

private:
    void OnEnabled() override { DoEnable(); }
    void OnFrame() override;
    void BeginShot();

    std::vector<engine::Ref<engine::Object>> _listEnemy;  // already damaged by this shot
};
