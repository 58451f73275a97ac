/*
 * Gives the wing guns' bullets their scatter, piercing and swerve. Most build on the pop-in bullet
 * and change only its launch or its hit rule. The pellet ends itself in two deferred steps, first
 * its looks and then the object, and the swerving shot replaces the straight flight with its own
 * blend of two velocities.
 */
#include "arsenal/bullets/wing_gun_bullets.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/particles.h"

using namespace engine;

ENGINE_COMPONENT(BulletMiniGun2);
ENGINE_COMPONENT(BulletMiniGun3Control);
ENGINE_COMPONENT(BulletMinigun5);
ENGINE_COMPONENT(BulletMinigun6);
ENGINE_COMPONENT(BlMinigun7);

namespace {

// How far a pellet strays, to either side.
constexpr float kLifeScatter = 0.04f;
constexpr Vec2 kPlaceScatter{0.2f, 0.4f};
constexpr float kHeadingScatter = 15;
constexpr float kSpeedScatter = 0.1f;
constexpr double kPelletFadeSeconds = 1;

constexpr int kBurstScatterDegrees = 5;

constexpr float kSwerveSpeedPerNumber = 2;
constexpr float kSwerveSeconds = 0.4f;
constexpr float kLaunchSpeedY = 1;
constexpr float kCurvingShotTop = 7.5f;

float Scatter(float most) { return Random().Float(-most, most); }

}  // namespace

void BulletMiniGun2::Bind(Binder& bind) {
    BulletPlayerBase::Bind(bind);
    bind.Required("render", render);
    bind.Required("line", line);
}

void BulletMiniGun2::InitMiniGun2(Object& trs, float damage, float timeDes) {
    Init(trs, damage);
    // A call still pending from an earlier flight would end this one too soon.
    CancelDeferred();
    // A timeDes of 0.5 gives a life between 0.46 and 0.54 seconds.
    Defer(timeDes + Scatter(kLifeScatter), &BulletMiniGun2::InvokeDes);
    object().Move({Scatter(kPlaceScatter.x), Scatter(kPlaceScatter.y), 0});
    object().SetHeading(object().heading() + Scatter(kHeadingScatter));
    speed += Scatter(kSpeedScatter) * speed;
    render->SetEnabled(true);
    line->Play();
}

void BulletMiniGun2::DoUpdate() {
    BulletPlayerBase::DoUpdate();
    FlyAhead();
}

void BulletMiniGun2::InvokeDes() {
    if (!object().active()) return;  // it has left the play area, or its hangar card is hidden
    line->Stop();
    // The return waits a second because the stopped trail needs the pellet to stay active while it
    // fades.
    Defer(kPelletFadeSeconds, &BulletMiniGun2::deactive);
    _checkFire = false;
    render->SetEnabled(false);
    ShowEffect(object().position());
}

void BulletMiniGun3Control::Init(Object& trs, float damage, Object* target) {
    PopInBullet::Init(trs, damage, target);
    const int turn = Random().Int(-kBurstScatterDegrees, kBurstScatterDegrees);
    object().SetHeading(object().heading() + static_cast<float>(turn));
}

void BulletMinigun6::DoEnable() {
    PopInBullet::DoEnable();
    // Otherwise a reused bullet would pass unharming through the collider that it hit last in its
    // former flight.
    _otherObj = nullptr;
}

void BulletMinigun6::DoTriggerEnter2D(Collider& col, Vec3 point) {
    // Only repeats in a row are dropped: touching A, B and then A again hurts A twice.
    if (_otherObj.get() == &col) return;
    _otherObj = col;
    DoOnDestroy(col.object(), point);
}

void BlMinigun7::Bind(Binder& bind) {
    PopInBullet::Bind(bind);
    bind.Required("_speedY", _speedY);
}

void BlMinigun7::Init(Object& trs, float damage, Object* target) {
    PopInBullet::Init(trs, damage, target);
    object().SetAngles({0, 0, 180});
    const bool rightwards = target != nullptr && object().position().x < target->position().x;
    // Number 3 with its target on the right gets -6; as right() points left after the half turn,
    // it swerves right on the screen. Without a target it takes the same side as for a target on
    // the left.
    _speedX = kSwerveSpeedPerNumber * (rightwards ? -id : id);
    _age = 0;
}

void BlMinigun7::DoUpdate() {
    // PopInBullet::DoUpdate is passed over because it would also call FlyAhead, on top of the move
    // below.
    BulletPlayerBase::DoUpdate();
    Grow();
    if (object().position().y >= kCurvingShotTop) ReturnToPool();
    // The sideways speed fades evenly to 0: a start of 6 is down to 3 after 0.2 seconds. The cap
    // keeps the blend from running past its end.
    const Vec2 velocity =
        glm::mix(Vec2(_speedX, kLaunchSpeedY), Vec2(0, _speedY), std::min(_age / kSwerveSeconds, 1.f));
    object().Move((object().right() * velocity.x + object().up() * velocity.y) * Time::delta());
    _age += Time::delta();
}
