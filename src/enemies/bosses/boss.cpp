/*
 * Moves a boss, takes its hits and ends it. After Init it descends to its station, where Arrive
 * starts the attack schedule and the boss begins to wander between random points nearby.
 * _checkFire decides whether hits cost health, while StartAttack and BackFire halt and resume the
 * movement around an attack. Die reports to GameManager, which closes the wave, before the boss
 * goes back to its pool.
 */
#include "enemies/bosses/boss.h"

#include "battle/game_manager.h"
#include "battle/hud/combo.h"
#include "battle/my_pool.h"
#include "enemies/hostile.h"
#include "enemies/shots/projectile.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/services.h"
#include "shell/audio_control.h"

using namespace engine;

ENGINE_COMPONENT(Boss1Controll);

namespace {

constexpr float kWanderSlowdown = 5;  // against the speed of the descent
constexpr float kWanderNearX = 0.4f;
constexpr float kWanderFarX = 1;
constexpr float kWanderBelow = 0.5f;  // the station's height
constexpr float kWanderAbove = 1.5f;
constexpr float kRecoverySeconds = 0.5f;  // after a big shot

}  // namespace

void Boss1Controll::Bind(Binder& bind) {
    EnemyBase::Bind(bind);
    bind.Required("_limitY", _limitY);
    BindSchedule(bind);
    bind.Action("StartAttack", &Boss1Controll::StartAttack);
    bind.Action("Attack", &Boss1Controll::Attack);
    bind.Action("BackFire", &Boss1Controll::BackFire);
}

void Boss1Controll::Init(int, int, Vec3 _position, float sp, float health, float damge) {
    object().SetPosition(_position);
    // _limitY has to be bound by now, as it gives the height of the station.
    _target = {0, _limitY, 0};
    _speed = sp;
    _hpMax = _hp = health;
    _damge = damge;
    _hpImage = GameManager::Instance->_hpBoss;
    GameManager::Instance->_hpBossobj->Show();
    _hpImage->object().Show();
}

void Boss1Controll::OnFrame() {
    const Vec3 position = MoveTowards(object().position(), _target, _speed * Time::delta());
    object().SetPosition(position);
    // Wandering dips below the station, so without _checkMove the schedule would start again and
    // the speed would be divided again.
    if (position.y <= _limitY && !_checkMove) Arrive();
    if (position == _target) PickWanderTarget();
}

void Boss1Controll::Arrive() {
    StartSchedule();
    _checkMove = true;
    _checkFire = true;
    _speed /= kWanderSlowdown;
}

void Boss1Controll::PickWanderTarget() {
    // Crosses the middle each time: from x = 0.7 the next target lies between -1 and -0.4. From
    // exactly 0 the boss goes right.
    const float farSide = object().position().x > 0 ? -1 : 1;
    const float x = farSide * Random().Float(kWanderNearX, kWanderFarX);
    _target = {x, Random().Float(_limitY - kWanderBelow, _limitY + kWanderAbove), 0};
}

void Boss1Controll::Hit(float damge) {
    if (!object().active()) return;  // an earlier hit of this frame was the last
    ComboControl::_comboControl->Combo();
    // During a ceasefire the hit has counted for the combo, but costs no health.
    if (!_checkFire) return;
    _hp -= damge;
    _hpImage->SetFill(_hp / _hpMax);
    FlashHit();
    if (_hp <= 0) Die();
}

void Boss1Controll::Die() {
    GameManager& battle = *GameManager::Instance;
    if (audioControl::Instance) audioControl::Instance->BossDie();
    MyPool::Create(kEnemyPool, _nameEff, object().position());
    battle.BossDie();
    battle.RemoveEnemy(*this);
    // Switches the object off, which is what Hit tests to ignore further hits of this frame.
    MyPool::DeActive(kEnemyPool, object());
    // A setting of 0 means that vibration is on.
    if (Prefs().GetInt("Vib") == 0) Vibrate();
}

void Boss1Controll::OnTriggerEnter(Collider& other) {
    if (other.tag() != kScreenTag) return;
    GameManager::Instance->RemoveEnemy(*this);  // each of its colliders enters on its own
    GameManager::Instance->AddEnemy(*this);
}

void Boss1Controll::OnTriggerExit(Collider& other) {
    if (other.tag() == kScreenTag) GameManager::Instance->RemoveEnemy(*this);
}

void Boss1Controll::StartAttack() {
    // BackFire must come before the next StartAttack: a second call in a row would save the speed
    // 0, and the boss would stay still.
    _speedDelay = _speed;
    _speed = 0;
}

void Boss1Controll::Attack() {
    FireBigShot();
    Defer(kRecoverySeconds, &Boss1Controll::BackFire);
}

void Boss1Controll::BackFire() {
    _checkFire = true;
    _speed = _speedDelay;
}

void Boss1Controll::FireBigShot() {
    LaunchShot(_ultimate, {._speed = _speedUltimate, ._damge = _damge}, _pos->position(), _pos->angles());
}
