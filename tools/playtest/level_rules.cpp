/*
 * Judges the waves of the normal and bonus maps from their data, without playing them. CheckLevels
 * builds one battle scene for each of the two map lists, then loads each map's waves and passes
 * them to BrokenLevelRules, with the scene's pools as the test of what can spawn. Each slot goes
 * through SlotFault, and ordinary enemies go on to PathFault, which simulates the predictable
 * paths and judges the rest by where they start or stop. An empty string means no fault
 * throughout, and the texts are worded to complete the sentence that BrokenLevelRules begins.
 */
#include "playtest/level_rules.h"

#include <map>
#include <set>

#include "battle/game_manager.h"
#include "battle/path_preset.h"
#include "engine/core/format.h"
#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/scene/pool.h"
#include "playtest/check.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using namespace engine;
using Kind = EnemySlot::Kind;
using Move = PathPreset::Move;

constexpr Rect kInPlay{{-6, -10}, {6, 10}};            // a unit outside is removed, once it has turned
constexpr Rect kScreen{{-4.3f, -7.4f}, {4.3f, 7.4f}};  // where some of a unit shows
constexpr Rect kInReach{{-3.9f, -5}, {3.9f, 6.8f}};    // in sight, with room for the ship below
constexpr int kStopSpread = 15;                        // degrees either way
constexpr float kLongestFlight = 60;                   // seconds
constexpr float kLongestExit = 2.2f;                   // seconds from leaving the screen to being removed

// The heading in degrees at a time since the unit appeared. Zigzag swings start at each whole
// second from 1 and take _timeAngles seconds, each turning back across 180. With a first heading
// of 150, 60 degrees and _timeAngles 0.5, at 2.25 s the first swing is complete (210) and the
// second is half done, so the result is 180.
float HeadingAt(float time, const EnemySlot& slot, const PathPreset::Row& row) {
    float heading = row.FirstHeading(slot);
    if (row.move == Move::turn)
        heading += row.degrees * Ease(EaseType::easeInOutQuad, (time - slot._timeAngles) / row.seconds);
    for (float swing = 1; row.move == Move::zigzag && swing < time; ++swing)
        heading += (heading > 180 ? -row.degrees : row.degrees) * std::min((time - swing) / slot._timeAngles, 1.f);
    return heading;
}

// Flies a path that does not depend on the ship or on chance, and tells what is wrong with it.
std::string_view FlightFault(const EnemySlot& slot, const PathPreset::Row& row) {
    // Until its turn is over a turning unit is not removed, so it may start, and stay for a time,
    // outside the field.
    const float turnEnd = row.move == Move::turn ? slot._timeAngles + row.seconds : 0;
    Vec2 place = slot._pos;
    std::optional<float> lastSeen;
    for (float time = 0; time < kLongestFlight; time += Time::realDelta()) {
        // Leaving the field is the normal end of a flight, and a fault only if the unit was never
        // on the screen before.
        if (time >= turnEnd && !kInPlay.Contains(place)) return lastSeen ? "" : "is removed before it is seen";
        if (kScreen.Contains(place)) {
            // Only the first sight counts: a unit that came in at the top may fly through the
            // lower half later.
            if (!lastSeen && place.y < 0) return "enters in the ship's half of the screen";
            lastSeen = time;
        }
        // The wave waits for its units to be removed. One last seen at 5 s and still in the field
        // at 7.3 s has been away for 2.3 s, which is too long.
        if (lastSeen && time - *lastSeen > kLongestExit) return "holds up its wave out of sight";
        place += Vec2(DirectionOf(HeadingAt(time, slot, row))) * (slot._speed * Time::realDelta());
    }
    // Still flying after a minute, the unit counts as one that never leaves, so the player must be
    // able to shoot it where it is now.
    return kInReach.Contains(place) ? "" : "can neither leave nor be hit";
}

std::string_view PathFault(const EnemySlot& slot) {
    const PathPreset::Row* row = PathPreset::Find(slot._idPath);
    if (row == nullptr) return "has no path from 1 to 25";
    // Turning units are exempt here because the removal test spares them until the turn ends;
    // FlightFault applies that same rule.
    if (row->move != Move::turn && !kInPlay.Contains(slot._pos)) return "is removed as soon as it appears";
    if (row->move == Move::line || row->move == Move::turn || row->move == Move::zigzag) return FlightFault(slot, *row);
    if (slot._pos.y < 0) return "enters in the ship's half of the screen";
    if (row->move == Move::stop) {
        // Tries the stopping place for each whole degree from -15 to 14, as the upper end is left
        // out. At speed 2 for 3 seconds each place is 6 units from the start, and one out of reach
        // is enough to fail the slot.
        for (int spread = -kStopSpread; spread < kStopSpread; ++spread) {
            const Vec3 flight = DirectionOf(row->FirstHeading(slot) + spread) * (slot._speed * row->seconds);
            if (!kInReach.Contains(slot._pos + flight)) return "can stop out of reach";
        }
        return "";
    }
    // Without speed or acceleration the unit stays where it appears, so its start must be in
    // reach. One that moves is not followed further.
    const bool stands = slot._speed <= 0 && row->move != Move::accelerate;
    return stands && !kInReach.Contains(slot._pos) ? "can neither leave nor be hit" : "";
}

// Returns the first fault found, so a slot gets at most one. The cheap tests on pool, count and
// kind come before the path, which matters only for ordinary enemies.
std::string_view SlotFault(int map, const EnemySlot& slot, const CanSpawn& canSpawn) {
    if (!canSpawn(slot)) return "is in no pool";
    if (slot._count < 1) return "has no units";
    // True when exactly one side holds: a meteor on a normal map, or anything else on a bonus map.
    if ((slot.kind() == Kind::meteor) != (map >= GameManager::kFirstBonusMap))
        return "belongs on the other kind of map";
    if (slot.kind() == Kind::boss) return slot._count == 1 ? "" : "is a boss, so its count must be 1";
    return slot.kind() == Kind::ordinary ? PathFault(slot) : "";
}

std::vector<EnemySlot> SlotsOf(const Wave& wave) {
    std::vector<EnemySlot> slots;
    for (const MiniWave& miniWave : wave.listMiniWave)
        slots.insert(slots.end(), miniWave.listSlot.begin(), miniWave.listSlot.end());
    return slots;
}

// The order of its formations, whatever flies them.
std::string Choreography(const std::vector<Wave>& waves) {
    // Enemy ids, counts and speeds are left out, and so are the borders between waves. Two maps
    // match if their paths and places follow in the same order, even with other enemies.
    std::string steps;
    for (const Wave& wave : waves)
        for (const EnemySlot& slot : SlotsOf(wave))
            steps += Format("{} {} {},", slot._idPath, slot._pos.x, slot._pos.y);
    return steps;
}

// Walks the tree depth first, an object before its children. The pointers found belong to the tree
// and are valid only as long as it lives.
template <class T>
void Collect(const Object& object, std::vector<const T*>& found) {
    for (const auto& component : object.components())
        if (const auto* match = dynamic_cast<const T*>(component.get())) found.push_back(match);
    for (const auto& child : object.children()) Collect(*child, found);
}

// A battle scene, built but never run.
class Arena {
public:
    Arena(Content& content, int map) : scene_(Loader(content).Build(content.Scene(GameManager::SceneOfMap(map)))) {
        Collect(*scene_, controllers_);
        Collect(*scene_, pools_);
    }

    const GameManager& battle() const { return *At(controllers_, 0); }

    bool Supplies(const EnemySlot& slot) const {
        if (slot.kind() == Kind::meteor) return Holds("stone", slot.MeteorTemplate());
        if (slot.kind() == Kind::boss) return Holds("enemy", slot.BossTemplate());
        const auto& names = battle().NameEnemy;
        // The range test must come first, as _id is used as an index into the names.
        return slot._id >= 0 && slot._id < std::ssize(names) && Holds("enemy", names[slot._id]);
    }

private:
    bool Holds(Name poolName, Name item) const {
        // The same pool must have both the name and the item; among several pools of one name, any
        // will do.
        return std::ranges::any_of(pools_,
                                   [&](const Pool* pool) { return pool->name() == poolName && pool->Has(item); });
    }

    // Owns the objects that the two lists below point into.
    std::unique_ptr<Object> scene_;
    std::vector<const GameManager*> controllers_;
    std::vector<const Pool*> pools_;
};

}  // namespace

std::vector<std::string> BrokenLevelRules(int map, const std::vector<Wave>& waves, const CanSpawn& canSpawn) {
    std::vector<std::string> faults;
    if (std::ssize(waves) < GameManager::kBoxSlots) faults.emplace_back("has too few waves for every box to drop");
    std::set<int> bosses;
    int number = 0;
    for (const Wave& wave : waves) {
        // Reads `number` by reference, so a fault carries the count at the time of the call. It is
        // raised before the first use, and waves are counted from 1.
        const auto fault = [&](std::string_view what) { faults.push_back(Format("wave {} {}", number, what)); };
        ++number;
        // A wave ends only on a removal after its last mini wave has begun.
        if (wave.listMiniWave.empty() || wave.listMiniWave.back().listSlot.empty()) fault("ends empty");
        const std::size_t bossesBefore = bosses.size();
        for (const EnemySlot& slot : SlotsOf(wave)) {
            if (const auto what = SlotFault(map, slot, canSpawn); !what.empty())
                fault(Format("has a group of id {} at {} {} that {}", slot._id, slot._pos.x, slot._pos.y, what));
            // The set spans the whole map, so a boss may not return in a later wave either.
            if (slot.kind() == Kind::boss && !bosses.insert(slot._id).second) fault("brings a boss a second time");
        }
        // Only a boss new to the map makes the set grow. On the last map, a wave whose sole boss
        // is a repeat gets both faults.
        if (map == GameManager::kLastMap && bosses.size() == bossesBefore) fault("needs a boss to end it");
    }
    return faults;
}

void CheckLevels(Session& session, Content::Needs& needs) {
    Content& content = session.app().content();
    // Shared by both passes, so a bonus map is compared with the normal maps too.
    std::map<std::string, Name> choreographies;
    for (const int first : {0, GameManager::kFirstBonusMap}) {
        // The scene of the first map in the list stands for the whole list when it comes to pools.
        const Arena arena(content, first);
        int map = first;
        for (const auto& [id] : first == 0 ? arena.battle()._map : arena.battle()._mapBonus) {
            const auto built = Loader(content, &needs).Build(content.Prepared(id));
            const auto& waves = built->Get<WaveManager>().listWave;
            auto faults = BrokenLevelRules(map++, waves, [&](const EnemySlot& slot) { return arena.Supplies(slot); });
            // An existing entry is not replaced, so a third map with the same formations is also
            // reported as a twin of the first.
            if (const auto [twin, fresh] = choreographies.emplace(Choreography(waves), id); !fresh)
                faults.push_back("has the same formations as " + twin->second.str());
            for (const std::string& fault : faults) content.Fault(content.WhereDefined(id), id.str() + ": " + fault);
        }
    }
}

}  // namespace playtest
