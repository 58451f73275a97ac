#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"

namespace playtest {

// Something on the screen: all points within `radius` of the line from `position` - `reach` to `position` + `reach`.
struct Sighting {
    engine::Vec2 position{0};
    engine::Vec2 velocity{0};  // units per second of real time
    engine::Vec2 reach{0};
    float radius = 0;
    bool fatal = false;
};

struct View {
    std::vector<Sighting> hazards;
    std::vector<Sighting> targets;
    std::vector<Sighting> pickups;
};

// Sees a battle as a player does: places, sizes and warnings, and speeds by comparing one look with the last.
class Sight {
public:
    View Look(float secondsSinceLastLook);

private:
    void LookAt(const engine::Object& object);
    Sighting Spot(const engine::Object& object);

    View view_;
    float seconds_ = 0;
    std::unordered_map<const engine::Object*, engine::Vec2> places_;
    std::unordered_map<const engine::Object*, engine::Vec2> earlierPlaces_;
};

}  // namespace playtest
