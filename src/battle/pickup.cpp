/*
 * Moves a pickup down the screen or to the ship, grants its effect on contact and hands it back to
 * the pool. Each frame it steps towards _target, after which Steer may choose a new one. Below
 * kGoneY it goes straight back to the pool, while contact or a won battle plays the vanishing
 * animation. Instances are reused, so OnEnabled clears what the last use left behind.
 */
#include "battle/pickup.h"

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "battle/my_pool.h"
#include "enemies/hostile.h"
#include "engine/physics/collider.h"
#include "shell/audio_control.h"

using namespace engine;

ENGINE_COMPONENT(ItemControl);

namespace {

constexpr float kReachableX = 3.4f;
// Lies below kGoneY, so a falling pickup is removed before it can come to rest on its target.
constexpr float kFallTargetY = -8;
constexpr float kGoneY = -7.5f;
constexpr float kHomingRange = 0.75f;
constexpr float kMagnetSpeedFactor = 5;
constexpr double kLingerAfterWin = 1;

const Name kFalling = "ItemIdle";
const Name kVanishing = "ItemScale";
const Name kPickupBoxTag = "BoxForItem";

bool MagnetArmed() { return audioControl::Instance->_checkItem[audioControl::kMagnet]; }

}  // namespace

ItemControl& ItemControl::Drop(Name name, Vec3 position) {
    auto& pickup = MyPool::Create(kEnemyPool, name, position).Get<ItemControl>();
    // A pickup dropped at x = 4 drifts to 3.4 on its way down. The target has to be set on each
    // drop, because OnEnabled leaves it alone.
    pickup._target = {std::clamp(position.x, -kReachableX, kReachableX), kFallTargetY, 0};
    return pickup;
}

void ItemControl::Bind(Binder& bind) {
    bind.Required("_speed", _speed);
    bind.Required("_ani", _ani);
    bind.Choice("_checkItem", _checkItem, {"power", "super", "silver", "golden"});
    bind.Action("DeActiveObj", &ItemControl::DeActiveObj);
}

void ItemControl::PlayScale() { _ani->Play(kVanishing); }

void ItemControl::DeActiveObj() { MyPool::DeActive(kEnemyPool, object()); }

void ItemControl::OnEnabled() {
    // A PlayScale still pending from the last use would make this one vanish early. The collider
    // needs switching on again because contact turns it off.
    CancelDeferred();
    vanishDue_ = false;
    object().Get<Collider>().SetEnabled(true);
    // The speed is settled once per use, while Steer looks at the magnet every frame.
    _spValue = MagnetArmed() ? kMagnetSpeedFactor * _speed : _speed;
    _ani->Restart(kFalling);
}

void ItemControl::OnFrame() {
    object().SetPosition(MoveTowards(object().position(), _target, _spValue * Time::delta()));
    Steer();
    if (object().position().y < kGoneY) return DeActiveObj();

    // vanishDue_ keeps the deferral from being set again in each frame after the win.
    if (GameManager::Instance->_checkWin && !vanishDue_) {
        vanishDue_ = true;
        Defer(kLingerAfterWin, &ItemControl::PlayScale);
    }
}

// When the ship moves away, the pickup still flies to where it last was near. Once it arrives
// there out of line with the ship, it falls straight down again; the exact comparison relies on
// MoveTowards ending on the target itself.
void ItemControl::Steer() {
    const Vec3 here = object().position();
    const Vec3 ship = PlayerControl::_instance->object().position();
    const bool inLine = std::abs(here.x - ship.x) < kHomingRange;
    const bool near = inLine && std::abs(here.y - ship.y) < kHomingRange;
    if (MagnetArmed() || near)
        _target = ship;
    else if (!inLine && Vec2(here) == Vec2(_target))
        _target = {here.x, kFallTargetY, 0};
}

void ItemControl::OnTriggerEnter(Collider& other) {
    if (other.tag() != kPickupBoxTag) return;
    Grant();
    PlayScale();
    // Switched off so that a pickup cannot be granted again while it vanishes.
    object().Get<Collider>().SetEnabled(false);
    audioControl::Instance->PickItem();
}

void ItemControl::Grant() {
    GameManager& battle = *GameManager::Instance;
    switch (_checkItem) {
        case Kind::power:
            PlayerControl::_instance->UpPower();
            battle.TransformItem("LevelUp-Normal", 0);
            break;
        case Kind::super:
            PlayerControl::_instance->ItemSuper();
            battle.TransformItem("LevelUp-Super", 1);
            break;
        case Kind::silverBox:
            ++battle._countBoxSilver;
            MyPool::Create(kEnemyPool, "EffSilverBox", PlayerControl::_instance->object().position());
            break;
        case Kind::goldenBox:
            ++battle._countBoxGolden;
            MyPool::Create(kEnemyPool, "EffGoldBox", PlayerControl::_instance->object().position());
            break;
    }
}
