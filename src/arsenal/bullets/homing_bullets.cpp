/*
 * Steers shots towards a target and ends most of them in two stages: Vanish disarms and hides the
 * bullet, and ReturnIfDue hands it back after a delay. _checkFire tells the stages apart, and
 * while it is false the hit test does nothing. Each DoUpdate therefore asks ReturnIfDue first and
 * stops if the bullet has gone back. The kinds differ in what ends them and in whether they still
 * move once disarmed.
 */
#include "arsenal/bullets/homing_bullets.h"

#include "arsenal/targets.h"
#include "battle/game_manager.h"
#include "enemies/enemy_base.h"
#include "engine/engine.h"
#include "engine/render/particles.h"
#include "engine/render/ribbons/trail.h"

using namespace engine;

ENGINE_COMPONENT(BulletPlayer7);
ENGINE_COMPONENT(BlWingPlayer3Control);
ENGINE_COMPONENT(BlRocketPlControl);

namespace {

constexpr float kStandSeconds = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr double kMissileLifeSeconds = 2.5;
constexpr double kRocketLifeSeconds = 3;
constexpr Vec2 kRocketBounds{6, 8};  // to either side, and up

}  // namespace

void HomingBullet::Bind(Binder& bind) {
    BulletPlayerBase::Bind(bind);
    bind.Required("speedRotation", speedRotation);
    bind.Required("_sprite", _sprite);
}

void HomingBullet::Init(Object& trs, float damage, Object* target) {
    BulletPlayerBase::Init(trs, damage, target);
    _target = target;
    _launchedAt = Time::now();
    // Vanish hid the sprite at the end of the last flight.
    _sprite->SetEnabled(true);
}

// The tolerance lets an age that rounding leaves just short of a limit count as having reached it.
double HomingBullet::age() const { return Time::now() - _launchedAt + Time::kTolerance; }

// The list must not be empty; Home checks that before it calls.
Object& HomingBullet::ChooseTarget() const { return *FirstListedEnemy(); }

// Dropping a target and choosing one each cost the bullet a frame of flight.
void HomingBullet::Home() {
    if (_target && !_target->active()) {
        _target = nullptr;
        return;
    }
    if (_target) {
        const Vec2 toTarget = Normalized(Vec2(_target->position() - object().position()));
        const Vec3 up = object().up();
        // The cross product of the two directions, which is the sine of the angle between them.
        // Heading up (0, 1) with the target to the right (1, 0) gives 0 * 0 - 1 * 1 = -1, a full
        // turn step; a target straight ahead gives 0. speedRotation is thus the largest turn in a
        // frame.
        object().SetHeading(object().heading() + (toTarget.y * up.x - toTarget.x * up.y) * speedRotation);
    } else if (!ListedEnemies().empty()) {
        _target = ChooseTarget();
        return;
    }
    FlyAhead();
}

void HomingBullet::Vanish(float secondsUntilReturn) {
    _checkFire = false;
    _sprite->SetEnabled(false);
    _returnsAt = Time::now() + secondsUntilReturn;
}

bool HomingBullet::ReturnIfDue() {
    // An armed bullet ignores _returnsAt, which may still hold the time from its last flight.
    const bool due = !_checkFire && Time::Reached(_returnsAt);
    if (due) ReturnToPool();
    return due;
}

void BulletPlayer7::Init(Object& trs, float damage, Object* target) {
    HomingBullet::Init(trs, damage, target);
    // Must follow Init, which sets it to true. Otherwise a hit would send the bullet back at once,
    // without its second of standing.
    _destroyWithEnemy = false;
}

void BulletPlayer7::DoUpdate() {
    if (ReturnIfDue()) return;
    if (_checkFire && !InPlayArea()) Vanish(kStandSeconds);
    TestForHit();
    // After a hit or on leaving the play area it is disarmed, and so stays where it is.
    if (_checkFire) Home();
}

void BulletPlayer7::DoTriggerEnter2D(Collider& col, Vec3 point) {
    BulletPlayerBase::DoTriggerEnter2D(col, point);
    Vanish(kStandSeconds);
}

void BlWingPlayer3Control::Bind(Binder& bind) {
    HomingBullet::Bind(bind);
    bind.Required("line", line);
}

void BlWingPlayer3Control::Init(Object& trs, float damage, Object* target) {
    HomingBullet::Init(trs, damage, target);
    // Cleared after the move to the muzzle, so that no line is drawn from where the last flight
    // ended.
    line->Clear();
}

void BlWingPlayer3Control::DoUpdate() {
    if (ReturnIfDue()) return;
    // There is no test of the play area: a missile that hits nothing ends by age, after 2.5
    // seconds or 125 frames.
    if (_checkFire && age() >= kMissileLifeSeconds) InvokeDes();
    if (_checkFire) Home();
    TestForHit();
}

void BlWingPlayer3Control::InvokeDes() {
    Vanish(kFadeSeconds);
    ShowEffect(object().position());
}

void BlRocketPlControl::Bind(Binder& bind) {
    HomingBullet::Bind(bind);
    bind.Required("line", line);
}

void BlRocketPlControl::Init(Object& trs, float damage, Object* /*target*/) {
    // Drops the target it is given, so that Home picks one through ChooseTarget.
    HomingBullet::Init(trs, damage);
    line->Play();
}

void BlRocketPlControl::DoUpdate() {
    if (ReturnIfDue()) return;
    const bool won = GameManager::Instance && GameManager::Instance->_checkWin;
    if (_checkFire && (won || age() >= kRocketLifeSeconds)) InvokeDes();
    const Vec3 at = object().position();
    // There is no lower bound, so a rocket that flies down ends by a hit, its age or the win.
    if (at.y > kRocketBounds.y || std::abs(at.x) > kRocketBounds.x) ReturnToPool();
    TestForHit();
    // Runs for a disarmed rocket too, so it flies on unseen while its effect fades.
    Home();
}

void BlRocketPlControl::DoTriggerEnter2D(Collider& col, Vec3 /*point*/) {
    // Replaces the base rule: a rocket whose damage is refused stays armed and tries again in the
    // next frame.
    if (DamageTarget(col.object(), _damage)) InvokeDes();
}

Object& BlRocketPlControl::ChooseTarget() const {
    const auto enemies = ListedEnemies();
    return At(enemies, Random().Int(0, static_cast<int>(enemies.size())))->object();
}

void BlRocketPlControl::InvokeDes() {
    line->Stop();
    Vanish(kFadeSeconds);
    ShowEffect(object().position());
}
