/*
 * Steers the ship by sending pointer events to a session, as a callable installed to run before a
 * frame. Each call first decides whether the finger may be down at all. While it is down, every
 * fifth frame queues a view, and a view that is two looks old is blurred and turned into a goal;
 * all frames move the finger towards the latest goal. That goal is the cheapest of a few dozen
 * candidate points, priced by their distance from a wish and by the hazards met on the way.
 */
#include "playtest/autopilot.h"

#include <deque>
#include <glm/common.hpp>

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "engine/ui/input.h"
#include "playtest/session.h"
#include "playtest/sight.h"

namespace playtest {
namespace {

using namespace engine;
using Event = platform::InputEvent;

constexpr int kFramesPerLook = 5;
constexpr float kLookSeconds = kFramesPerLook * kFrameSeconds;
constexpr std::size_t kLooksOfDelay = 2;
constexpr float kDelaySeconds = kLooksOfDelay * kLookSeconds;
constexpr float kFingerSpeed = 9;
constexpr std::size_t kAttention = 10;  // shots that it can mind at once

constexpr Rect kAirspace{{-3.8f, -6.3f}, {3.8f, 3}};
constexpr float kCruisingY = -4.4f;
constexpr float kShipRadius = 0.16f;
constexpr float kShotSpeed = 14;  // of its own fire, for leading a target

// The moments, in seconds from now, between which it takes all movement to be straight.
constexpr float kForesight[] = {0, 0.08f, 0.18f, 0.32f, 0.5f, 0.75f, 1};

// Where it would like to be if nothing were in the way: on a pickup, else under the most urgent target.
Vec2 Wish(const View& view, Vec2 ship) {
    Vec2 wish{0, kCruisingY};
    float least = std::numeric_limits<float>::max();
    const auto weigh = [&](Vec2 place, float effort) {
        if (effort >= least) return;
        least = effort;
        wish = place;
    };
    for (const Sighting& target : view.targets) {
        const float gap = target.position.y - ship.y;
        // The lead covers the age of the view plus the climb of the shot: a gap of 7 gives 0.2 + 7
        // / 14 = 0.7 s of the target's sideways speed.
        const float x = target.position.x + target.velocity.x * (kDelaySeconds + std::max(gap, 0.f) / kShotSpeed);
        // Three units under the target, but not above the cruising line: a target at 0 gives -4.4,
        // one at -2 gives -5.
        const float below = std::clamp(target.position.y - 3, kAirspace.min.y, kCruisingY);
        if (gap > 0.5f) weigh({x, below}, std::abs(x - ship.x) + 0.5f * gap + 0.6f * target.velocity.y);
    }
    for (const Sighting& pickup : view.pickups) {
        const Vec2 place = pickup.position + pickup.velocity * kDelaySeconds;
        // The -100 puts pickups ahead of targets, and among pickups the lowest wins.
        if (place.y < -1 && place.y > kAirspace.min.y - 0.5f) weigh(place, place.y - 100);
    }
    return glm::clamp(wish, kAirspace.min, kAirspace.max);
}

// The point of the line from `from` along `path` that is nearest to the origin.
Vec2 NearestToOrigin(Vec2 from, Vec2 path) {
    const float lengthSquared = glm::dot(path, path);
    return lengthSquared > 0 ? from + path * std::clamp(-glm::dot(from, path) / lengthSquared, 0.f, 1.f) : from;
}

// How bad it would be to fly straight to `goal` and wait there. Gives up once that exceeds `limit`.
float Risk(const std::vector<Sighting>& hazards, Vec2 ship, Vec2 goal, float limit) {
    float risk = 0;
    for (std::size_t leg = 0; leg + 1 < std::size(kForesight) && risk < limit; ++leg) {
        const float start = kForesight[leg], end = kForesight[leg + 1];
        const Vec2 from = MoveTowards(ship, goal, kFingerSpeed * start);
        const Vec2 flight = MoveTowards(ship, goal, kFingerSpeed * end) - from;
        for (const Sighting& hazard : hazards) {
            // From here on the ship at the start of the leg is the origin, so a miss is simply a
            // distance to it.
            const Vec2 centre = hazard.position + hazard.velocity * (kDelaySeconds + start) - from;
            const Vec2 closing = hazard.velocity * (end - start) - flight;
            // A hazard is a bar from centre - reach to centre + reach. The part nearest to the
            // ship halfway through the leg stands for the whole bar, and only that point is swept
            // along the leg.
            const Vec2 nearestPart = NearestToOrigin(centre + closing * 0.5f - hazard.reach, hazard.reach * 2.f);
            const float miss = Length(NearestToOrigin(nearestPart - closing * 0.5f, closing));
            const float margin = hazard.fatal ? 0.8f : 0.35f;
            const float nearness = 1 - (miss - hazard.radius - kShipRadius) / margin;
            if (nearness <= 0) continue;
            // Contact makes the danger jump from below 0.4 to at least 1. In the first leg a fatal
            // hazard costs under 48 for a near miss and 120 or more for a hit; in the last, from
            // 0.75 s on, both are divided by 4.
            const float danger = nearness < 1 ? 0.4f * nearness * nearness : nearness;
            risk += danger * (hazard.fatal ? 120 : 40) / (1 + 4 * start);
        }
    }
    return risk;
}

// Like a person, it minds only the nearest shots, and gets places and speeds a little wrong.
void Misjudge(View& view, Vec2 ship, RandomStream& chance) {
    // partition returns the part that fails the test, so `shots` is the non-fatal tail of the
    // vector. Fatal hazards stay in front and are never dropped.
    const auto shots = std::ranges::partition(view.hazards, &Sighting::fatal);
    std::ranges::sort(shots, {},
                      [&](const Sighting& shot) { return Length(shot.position + shot.velocity * 0.5f - ship); });
    if (shots.size() > kAttention) view.hazards.erase(shots.begin() + kAttention, shots.end());

    const auto error = [&] { return Vec2{chance.Float(-1, 1), chance.Float(-1, 1)}; };
    for (Sighting& hazard : view.hazards) {
        hazard.position += error() * 0.15f;
        hazard.velocity += error() * (0.15f * Length(hazard.velocity));
    }
}

Vec2 ChooseGoal(const View& view, Vec2 ship, Vec2 lastGoal) {
    const Vec2 wish = Wish(view, ship);
    Vec2 best = ship;
    float least = std::numeric_limits<float>::max();
    const auto weigh = [&](Vec2 goal) {
        goal = glm::clamp(goal, kAirspace.min, kAirspace.max);
        const Vec2 off = glm::abs(goal - wish);
        float cost = off.x + 0.6f * off.y + 0.1f * Length(goal - ship);
        // What is left of the best cost is the limit. A sum cut short has already reached it, so
        // the candidate loses just as it would with the full sum.
        cost += Risk(view.hazards, ship, goal, least - cost);
        if (cost >= least) return;
        least = cost;
        best = goal;
    };
    // With no hazards about, the wish is the cheapest point; a low cost found early cuts the later
    // Risk calls short. On a tie the earlier candidate stays.
    for (const Vec2 goal : {wish, lastGoal, ship}) weigh(goal);
    for (const float distance : {0.3f, 0.7f, 1.4f, 2.6f})
        for (int heading = 0; heading < 360; heading += 30) weigh(ship + Vec2(DirectionOf(heading)) * distance);
    return best;
}

class Autopilot {
public:
    explicit Autopilot(Session& session) : session_(&session), chance_(session.options().seed) {}

    void operator()() {
        const auto& battle = GameManager::Instance;
        const auto& ship = PlayerControl::_instance;
        if (!battle || !ship || battle->decided() || !ship->acceptAttack) return LetGo();
        // At a standstill the finger stays down and the queued views wait.
        if (Time::scale == 0) return;
        // After this release the next call finds holding_ false and presses anew.
        if (holding_ && !ship->isMove) return LetGo();
        if (!holding_) return TakeHold();
        Steer(ship->object().position());
    }

private:
    void Send(Event::Type type) {
        const Vec2 point = WorldToCanvas(finger_);
        session_->Send({.type = type, .x = point.x, .y = point.y});
    }

    void TakeHold() {
        // Clear of the buttons, which line the edges.
        finger_ = glm::clamp(Vec2(PlayerControl::_instance->object().position()), Vec2(-2, -4), Vec2(2, -3));
        goal_ = finger_;
        // Views from an earlier hold must not set a goal in this one. Until a new view has aged,
        // the goal is the pressed point.
        views_.clear();
        holding_ = true;
        Send(Event::Type::PointerDown);
    }

    void LetGo() {
        if (std::exchange(holding_, false)) Send(Event::Type::PointerUp);
    }

    void Steer(Vec2 ship) {
        if (Time::frame() % kFramesPerLook == 0) {
            views_.push_back(sight_.Look(kLookSeconds));
            // With three views queued, the front one was taken two looks ago.
            if (views_.size() > kLooksOfDelay) {
                Misjudge(views_.front(), ship, chance_);
                goal_ = ChooseGoal(views_.front(), ship, goal_);
                views_.pop_front();
            }
        }
        // The finger moves by the step that the ship should make, not to the goal itself, so the
        // gap between finger and ship does not matter.
        finger_ += MoveTowards(ship, goal_, kFingerSpeed * Time::realDelta()) - ship;
        Send(Event::Type::PointerMove);
    }

    Session* session_;
    RandomStream chance_;
    Sight sight_;
    std::deque<View> views_;  // seen, and not yet taken in
    Vec2 finger_{0};
    Vec2 goal_{0};
    bool holding_ = false;
};

}  // namespace

void EngageAutopilot(Session& session, bool engaged) {
    // Each engagement starts a new pilot, with no views and its chance seeded again. Dropping one
    // sends no PointerUp, so the caller has to lift the finger.
    session.beforeFrame = nullptr;
    if (engaged) session.beforeFrame = Autopilot(session);
}

}  // namespace playtest
