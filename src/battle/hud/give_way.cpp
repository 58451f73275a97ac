/*
 * Each frame a HUD piece compares its own world rectangle with those of the sprites in the
 * enemies' object trees, and in the ship's if it asks for that, then moves its opacity towards
 * faded or full. The rectangles sit in two file-wide lists: the first piece that asks in a frame
 * refills a list, and later ones read it as it is.
 */
#include "battle/hud/give_way.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "enemies/enemy_base.h"
#include "engine/data/binder.h"
#include "engine/render/sprite.h"

using namespace engine;

ENGINE_COMPONENT(GiveWay);

namespace {

constexpr float kFadeSeconds = 0.15f;  // all the way, either way

// What the listed enemies, and the ship, draw: each gathered once a frame for all the pieces of the HUD.
struct Pictures {
    std::int64_t frame = -1;
    std::vector<Rect> areas;
};
Pictures enemies, ship;
const ProcessState kGiveWayState{enemies, ship};

// An inactive object ends the walk, so its children are left out too, whatever their own state.
void Gather(const Object& object, std::vector<Rect>& areas) {
    if (!object.active()) return;
    if (const auto* sprite = object.TryGet<Sprite>()) areas.push_back(sprite->worldBounds());
    for (const auto& child : object.children()) Gather(*child, areas);
}

// The areas that `gather` finds, once a frame.
template <class Gathering>
const std::vector<Rect>& AreasOf(Pictures& pictures, const Gathering& gather) {
    if (pictures.frame != Time::frame()) {
        pictures.frame = Time::frame();
        pictures.areas.clear();
        gather(pictures.areas);
    }
    return pictures.areas;
}

const std::vector<Rect>& EnemyAreas() {
    return AreasOf(enemies, [](std::vector<Rect>& areas) {
        if (GameManager::Instance)
            for (const Ref<EnemyBase>& enemy : GameManager::Instance->ListEnemy)
                if (enemy) Gather(enemy->object(), areas);
    });
}

const std::vector<Rect>& ShipAreas() {
    return AreasOf(ship, [](std::vector<Rect>& areas) {
        if (PlayerControl::_instance) Gather(PlayerControl::_instance->object(), areas);
    });
}

}  // namespace

void GiveWay::Bind(Binder& bind) { bind.Optional("ship", ship_); }

// Sets the opacity outright, so a piece that appears over an enemy starts out faded instead of
// fading from its old value.
void GiveWay::OnEnabled() { object().opacity = SomethingBeneath() ? kFaded : 1; }

void GiveWay::OnFrame() {
    const float target = SomethingBeneath() ? kFaded : 1;
    // The step is this frame's share of the whole fade: 0.05 real seconds give 0.6 * 0.05 / 0.15 =
    // 0.2, so three such frames lead from 1 to 0.4. The min and max below stop it at the target.
    const float step = (1 - kFaded) * Time::realDelta() / kFadeSeconds;
    float& opacity = object().opacity;
    opacity = opacity < target ? std::min(opacity + step, target) : std::max(opacity - step, target);
}

bool GiveWay::SomethingBeneath() const {
    const Rect area = object().worldBounds();
    const auto beneath = [&](const Rect& picture) { return picture.Overlaps(area); };
    return std::ranges::any_of(EnemyAreas(), beneath) || (ship_ && std::ranges::any_of(ShipAreas(), beneath));
}
