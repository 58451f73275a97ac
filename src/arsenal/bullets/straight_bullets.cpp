/*
 * Moves the bullets that fly straight ahead, and varies what happens to their size, speed and hits
 * on the way. The pop-in kinds shrink whenever they are enabled and then grow back frame by frame.
 * The wave instead widens without end, and its hit box is recomputed from its scale at each step.
 */
#include "arsenal/bullets/straight_bullets.h"

#include "arsenal/targets.h"
#include "engine/engine.h"

using namespace engine;

ENGINE_COMPONENT(BulletPlayer1_1Control);
ENGINE_COMPONENT(BlWingPlayer2);
ENGINE_COMPONENT(RkPlayer3Control);
ENGINE_COMPONENT(BulletPlayer6_1);
ENGINE_COMPONENT(BulletPlayer3_1Control);
ENGINE_COMPONENT(BulletPlayer5Control);

namespace {

constexpr float kSpeckScale = 0.1f;
constexpr float kGrowthPerSecond = 30;
constexpr Vec2 kWaveBoxAtLaunch{1.25f, 0.53f};
const Name kSparkingTag = "BoxOnMain";  // shows a slug's hit effect and takes no damage

}  // namespace

void PopInBullet::DoEnable() {
    object().SetLocalScale(Vec3(kSpeckScale));
    isScale = true;
}

void PopInBullet::DoUpdate() {
    BulletPlayerBase::DoUpdate();
    FlyAhead();
    Grow();
}

void PopInBullet::Grow() {
    if (!isScale) return;
    object().SetLocalScale(MoveTowards(object().localScale(), OriScale, kGrowthPerSecond * Time::delta()));
    // The exact comparison works because MoveTowards stops on its goal and does not overshoot it;
    // after that the frames skip the growth.
    isScale = object().localScale() != OriScale;
}

void BulletPlayer6_1::Bind(Binder& bind) {
    PopInBullet::Bind(bind);
    _templateSpeed = speed;
}

void BulletPlayer6_1::Init(Object& trs, float damage, Object* target) {
    PopInBullet::Init(trs, damage, target);
    // Undoes a speed change that a reused shot still carries from its last flight.
    speed = _templateSpeed;
}

void BulletPlayer3_1Control::DoUpdate() {
    BulletPlayerBase::DoUpdate();
    FlyAhead();
}

void BulletPlayer3_1Control::OnTriggerEnter(Collider& other) {
    // The tag is tested first, so a sparking box never reaches DamageTarget; other things show the
    // effect only if they took damage.
    if (other.tag() == kSparkingTag || DamageTarget(other.object(), _damage)) ShowEffect(object().position());
}

void BulletPlayer5Control::Bind(Binder& bind) {
    BulletPlayerBase::Bind(bind);
    bind.Required("_originScale", _originScale);
    bind.Required("_changeScale", _changeScale);
}

void BulletPlayer5Control::Init(Object& trs, float damage, Object* target) {
    BulletPlayerBase::Init(trs, damage, target);
    _destroyWithEnemy = false;
    Resize(_originScale);
}

void BulletPlayer5Control::DoUpdate() {
    BulletPlayerBase::DoUpdate();
    FlyAhead();
    Resize(object().localScale() + _changeScale * Time::delta());
}

void BulletPlayer5Control::Resize(Vec3 scale) {
    object().SetLocalScale(scale);
    // At the launch scale the box is 1.25 by 0.53, and at twice that width it is 2.5 wide. The x
    // and y of _originScale are divisors and must not be 0.
    _size = Vec2(scale) / Vec2(_originScale) * kWaveBoxAtLaunch;
}
