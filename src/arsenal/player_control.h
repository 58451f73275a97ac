#pragma once

#include <vector>

#include "arsenal/ships/fire_mode.h"
#include "engine/scene/component.h"

class MinigunBase;

namespace engine {
class Animator;
class Graphic;
class Particles;
}  // namespace engine

// The player's ship: its stats, the drag, the battle items, damage, the win show and death. The six subclasses in
// ships/ add the guns.
class PlayerControl : public engine::Component {
public:
    static inline engine::Instance<PlayerControl> _instance;
    static inline float _hpMax = 0;

    void Bind(engine::Binder& bind) override;

    void EnableTouch();    // play begins
    void ButtonMouseUp();  // leaves the ready pause
    void CreateShiel();
    void CreateBom();
    void UpPower();
    virtual void ItemSuper();
    virtual void Hit(float damage);

    float _hp = 0;
    float _damge = 0;         // the attack value
    float _timeUltimate = 0;  // seconds of super mode, and of the shield
    int CountItemBullet = 0;  // the power level
    bool isMove = false;      // the finger drags the ship
    bool isSuper = false;
    bool acceptAttack = false;  // it may fire and use items
    bool _isShiel = false;
    engine::Ref<engine::Object> _box;  // what enemies aim at
    engine::Ref<engine::Object> _posMinigunLeft;
    engine::Ref<engine::Object> _posMinigunRight;
    engine::Ref<MinigunBase> _miniL;  // the wing guns; a slot may be empty
    engine::Ref<MinigunBase> _miniR;

    FireMode fireMode() const { return {CountItemBullet, isSuper, _damge}; }

protected:
    virtual void DoStart();
    virtual void DoUpdate();
    virtual void DoEnable();
    virtual void ActionOnWin();
    virtual void Attack() {}  // as play begins

    bool MayFire() const;

private:
    void OnCreated() override { _instance = this; }
    void OnEnabled() override { DoEnable(); }
    void OnFirstFrame() override { DoStart(); }
    void OnFrame() override { DoUpdate(); }
    void OnDisabled() override;

    void ForEachWingGun(void (*act)(MinigunBase&));
    void SetPosPlayerStart();
    void OnTouchStart(engine::Vec2 point);
    void OnTouchUp();
    void Drag();
    void LightPowerIcons();
    void EndShiel();
    void EndSuper();
    static void SetHpByTween(float health);
    engine::Routine changeColor();
    void Die();
    void SetPosPlayerWin();
    void EndSetPos();
    void ScoreAndGame();

    engine::Name _effDie;
    engine::Ref<engine::Object> _shiel;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Graphic> masetr;  // the hull, which flashes when hit
    std::vector<engine::Ref<engine::Particles>> _particalUltimate;
    engine::Vec2 LastPos{0};  // of the finger, in the world
    bool _checkWin = false;   // the win show has begun
    bool _dead = false;
};
