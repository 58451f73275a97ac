/*
 * Flies a carrier whose child shots are shown and initialised one by one by Deploy. The carrier
 * skips the base OnFrame and so tests no hits of its own; each child tests for itself and hides
 * when it is spent. When the carrier leaves, it hides its children and returns to the pool.
 */
#include "enemies/shots/formation.h"

#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(BulletV);
ENGINE_COMPONENT(Bulletchildren);

namespace {

constexpr float kCarrierExitY = -8.5f;
constexpr float kSpeedChangeSeconds = 1.5f;

}  // namespace

void BulletV::Bind(Binder& bind) {
    BulletEnemyBase::Bind(bind);
    bind.Required("_bull", _bull);
    bind.Optional("_wait", _wait);
    bind.Optional("_speedFirst", _speedFirst);
    bind.Optional("_speedTarget", _speedTarget);
    bind.Action("ChangeSpeed", &BulletV::ChangeSpeed);
}

void BulletV::Init(const ShotValues& values, Vec3 pos, Vec3 rot) {
    BulletEnemyBase::Init(values, pos, rot);
    // A speed tween left from the last launch would overwrite the speed just given.
    object().CancelTweens();
    Start(Deploy());
}

Routine BulletV::Deploy() {
    ShotValues riding = shot;
    // A child gets speed 0 so that it keeps its place in the formation instead of flying ahead of
    // it.
    riding._speed = 0;
    for (const auto& child : _bull) {
        Object& body = child->object();
        body.Show();
        child->Init(riding, body.position(), body.angles());
        co_await Wait(_wait);
    }
}

void BulletV::OnFrame() {
    FlyForward(object(), shot._speed);
    if (object().position().y >= kCarrierExitY && !Lost()) return;
    // Children that hit nothing are still showing, and the next Deploy has to begin with all of
    // them hidden.
    for (const auto& child : _bull) child->object().Hide();
    ReturnToPool();
}

void BulletV::ChangeSpeed() {
    TweenValue(_speedFirst, _speedTarget, kSpeedChangeSeconds, [this](float speed) {
        shot._speed = speed;
    }).Eased(EaseType::easeOutQuad);
}

void Bulletchildren::OnFrame() {
    if (const Collider* other = Touching()) DoEnter2D(other->tag());
    if (!InPlayArea()) object().Hide();
    FlyForward(object(), shot._speed);
}

void Bulletchildren::DoEnter2D(Name tag) {
    if (tag == kShipTag) HurtShip(shot._damge);
    if (StopsShots(tag)) object().Hide();
}

void Bulletchildren::OnTriggerExit(Collider& other) {
    if (other.tag() == kScreenTag) object().Hide();
}
