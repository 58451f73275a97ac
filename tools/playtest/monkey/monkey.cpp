/*
 * Plays the game at random, as a stream of weighted whims. Roam, GoHome and GoToBattle each choose
 * a table of whims, and Follow draws one and runs it, again and again, until the time is up or the
 * goal is reached. Buttons are found afresh for each tap from what is active and uncovered, and
 * those tapped less often are favoured. Most whims log their deed through Tell before acting, so
 * the log leads up to any failure.
 */
#include "playtest/monkey/monkey.h"

#include <fnmatch.h>

#include <algorithm>

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "playtest/autopilot.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using namespace engine;

constexpr double kDay = 24 * 3600;
constexpr double kAbsences[] = {0, 2, 90, 700, 4000, kDay, kDay, 3 * kDay, 31 * kDay};
constexpr double kClockChanges[] = {kDay, kDay, -kDay, -3600, 365 * kDay, -365 * kDay};

// With no flags, fnmatch lets * match slashes too, so these fit at any depth.
constexpr const char* kWaysToBattle[] = {"*/Fight", "*/Resume",    "*/Replay",     "*/Retry",
                                         "*/Next",  "*/Map[0-9]*", "*/Bonus[0-9]*"};

// Skipping at every chance, it would never see the later lessons of the first run.
constexpr int kTapsPerSkip = 25;

void CollectButtons(const Object& parent, std::vector<const Button*>& buttons) {
    for (const auto& child : parent.children()) {
        if (!child->active()) continue;
        if (const auto* button = child->TryGet<Button>()) buttons.push_back(button);
        CollectButtons(*child, buttons);
    }
}

// The index of one of the items, each as likely as its weight.
template <class Items, class Weigh>
std::size_t Draw(RandomStream& chance, const Items& items, Weigh weigh) {
    // Takes weights off a random share of the total until nothing is left. With weights 200, 20
    // and 30 and a draw of 210, the first leaves 10 and the second uses that up, so the index is
    // 1. Rounding can at worst end on the last item. An empty list gives 0, so callers that index
    // with the result must pass at least one item.
    float total = 0;
    for (const auto& item : items) total += weigh(item);
    float left = chance.Float(0, total);
    std::size_t index = 0;
    while (index + 1 < items.size() && (left -= weigh(items[index])) > 0) ++index;
    return index;
}

bool InBattle() { return GameManager::Instance && !GameManager::Instance->decided(); }

// Time stands still while the scale is 0, and flying would then get nowhere.
bool CanFly() { return InBattle() && Time::scale > 0; }

bool LeadsToBattle(const Monkey::Target& target) {
    return std::ranges::any_of(kWaysToBattle,
                               [&](const char* way) { return fnmatch(way, target.path.c_str(), 0) == 0; });
}

}  // namespace

// A stream of its own, unlike the game's and the autopilot's, which start from the seed itself.
Monkey::Monkey(Session& session) : session_(session), chance_(~session.options().seed) {}

void Monkey::Roam(double seconds) {
    static constexpr Whim kWhims[] = {
        {&Monkey::TapSomeButton, 200}, {&Monkey::TapAnywhere, 20}, {&Monkey::TapWithBothHands, 20},
        {&Monkey::Drag, 30},           {&Monkey::TurnWheel, 8},    {&Monkey::PressBack, 16},
        {&Monkey::Linger, 20},         {&Monkey::Fly, 600},        {&Monkey::PickAFight, 25},
        {&Monkey::LeaveForAWhile, 8},  {&Monkey::ChangeClock, 3},  {&Monkey::ChangeMachine, 6},
        {&Monkey::Relaunch, 1},
    };
    // Losing one map over and over leads to the reminders, and to the end of the stamina.
    static constexpr Whim kStubbornWhims[] = {
        {&Monkey::Ram, 200}, {&Monkey::PickAFight, 100}, {&Monkey::TapSomeButton, 10}, {&Monkey::PressBack, 1}};
    // The choice holds for the whole call, so that the losses can follow each other closely.
    const auto whims = OneIn(5) ? std::span<const Whim>(kStubbornWhims) : kWhims;
    session_.Step(0);
    // The time is checked only between whims, so a long flight can run past the end.
    for (const double end = session_.secondsPlayed() + seconds; session_.secondsPlayed() < end;) Follow(whims);
}

// With the finger alone: a screen that only the back key leaves shows the player no way on.
void Monkey::GoHome() {
    static constexpr Whim kWaysOut[] = {
        {&Monkey::TapSomeButton, 12}, {&Monkey::TapAnywhere, 1}, {&Monkey::Drag, 1}, {&Monkey::Fly, 1}};
    Seek("the hub", kWaysOut, [this] { return AtHome(); });
}

void Monkey::GoToBattle() {
    static constexpr Whim kWaysIn[] = {
        {&Monkey::PickAFight, 20}, {&Monkey::TapSomeButton, 2}, {&Monkey::TurnWheel, 1}, {&Monkey::Linger, 1}};
    Seek("a battle", kWaysIn, InBattle);
}

// Follows the whims until the goal is reached, and fails if that takes more than kPatienceSeconds
// of play. While seeking_ is set, TapSomeButton leaves Skip buttons alone.
void Monkey::Seek(const std::string& goal, std::span<const Whim> whims, const std::function<bool()>& reached) {
    const double end = session_.secondsPlayed() + Session::kPatienceSeconds;
    Tell("heads for " + goal);
    seeking_ = true;
    // The goal is tested before the deadline, so reaching it with the last whim still counts.
    while (!reached()) {
        if (session_.secondsPlayed() > end) throw Failure("the monkey finds no way to " + goal);
        Follow(whims);
    }
    seeking_ = false;
}

void Monkey::Follow(std::span<const Whim> whims) {
    (this->*whims[Draw(chance_, whims, [](const Whim& whim) { return static_cast<float>(whim.weight); })].act)();
    // A whim such as the back key can end the app. Starting it again here means that the next whim
    // finds a running game.
    if (session_.app().hasQuit()) Relaunch();
}

// The button's presence is not enough: something may lie over it, and then the hub is not free to
// use.
bool Monkey::AtHome() {
    const Object* fight = session_.TryFind("Main/Fight");
    return fight != nullptr && Session::Obstacle(*fight).empty();
}

// Lists the buttons that a finger could hit now, each with a point on the canvas that reaches it.
std::vector<Monkey::Target> Monkey::Targets() {
    std::vector<const Button*> buttons;
    CollectButtons(session_.world().root(), buttons);
    std::vector<Target> targets;
    for (const Button* button : buttons) {
        const Rect bounds = button->object().worldBounds();
        // Used if the centre is covered or off the canvas. It keeps a tenth of the size away from
        // each edge.
        const Vec2 offCentre{chance_.Float(0.1f, 0.9f), chance_.Float(0.1f, 0.9f)};
        for (const Vec2 share : {Vec2(0.5f), offCentre}) {
            const Vec2 place = bounds.min + bounds.size() * share;
            // The button itself must be what is found at the point; otherwise the tap would go to
            // whatever covers it.
            if (!Rect{Vec2(0), kCanvasSize}.Contains(WorldToCanvas(place)) || Widget::At(place) != button) continue;
            targets.push_back({button->object().path(), WorldToCanvas(place)});
            break;
        }
    }
    return targets;
}

void Monkey::TapSomeButton() {
    std::vector<Target> targets = Targets();
    // A lesson that only skipping can end is a dead end too.
    if (seeking_ || !OneIn(kTapsPerSkip))
        std::erase_if(targets, [](const Target& target) { return target.path.ends_with("/Skip"); });
    // Lets time pass, so that an animation can bring buttons up and the loops that watch the time
    // come to an end.
    if (targets.empty()) return session_.Wait(0.2);
    TapOneOf(targets);
}

// Left to chance, it would spend its life among the hub's many buttons.
void Monkey::PickAFight() {
    std::vector<Target> targets = Targets();
    std::erase_if(targets, std::not_fn(LeadsToBattle));
    // Without a way to battle it does nothing and takes no time; the caller's next draw picks
    // another whim.
    if (!targets.empty()) TapOneOf(targets);
}

void Monkey::TapOneOf(const std::vector<Target>& targets) {
    // A button never tapped weighs 1, after 3 taps 0.5 and after 15 taps 0.25. Old buttons get
    // rarer but never drop out.
    const auto novelty = [this](const Target& target) { return 1 / std::sqrt(1.f + taps_[target.path]); };
    const Target& target = targets[Draw(chance_, targets, novelty)];
    ++taps_[target.path];
    Tell("taps " + target.path);
    Tap(target.point);
    // The second tap goes to the same point without a new search, so it may land on whatever the
    // first one opened.
    if (OneIn(8)) {
        Tell("taps again");
        Tap(target.point);
    }
    // Otherwise the next whim follows at once, in the middle of any transition.
    if (!OneIn(4)) session_.Wait(chance_.Float(0, 0.6f));
}

void Monkey::TapAnywhere() {
    const Vec2 point = AnyPoint();
    Tell(Format("taps at {:.0f} {:.0f}", point.x, point.y));
    Tap(point);
}

// Something else happens between a button's press and its release.
void Monkey::TapWithBothHands() {
    static constexpr Whim kInterruptions[] = {
        {&Monkey::PressBack, 3}, {&Monkey::Linger, 2}, {&Monkey::TurnWheel, 1}, {&Monkey::LeaveForAWhile, 1}};
    const std::vector<Target> targets = Targets();
    if (targets.empty()) return;
    const Target target = AnyOf(targets);
    // Releasing it would skip the lesson, past the limit that TapSomeButton keeps.
    if (target.path.ends_with("/Skip")) return;
    Tell("holds " + target.path);
    session_.Press(target.point);
    // This may leave the scene or even relaunch the app, so the release can reach a screen that
    // never saw the press.
    Follow(kInterruptions);
    session_.Release();
}

void Monkey::Drag() {
    const Vec2 from = AnyPoint(), to = AnyPoint();
    const int frames = chance_.Int(2, 25);
    Tell(Format("drags from {:.0f} {:.0f} to {:.0f} {:.0f} in {} frames", from.x, from.y, to.x, to.y, frames));
    session_.Press(from);
    // Moves in equal steps; the last fraction is 1, so the finger is at `to` when it lets go.
    for (int frame = 1; frame <= frames; ++frame)
        session_.Move(from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
    session_.Release();
}

void Monkey::TurnWheel() {
    // From -12 to 12, as the upper end is left out; 0 is possible.
    const int notches = chance_.Int(-12, 13);
    Tell(Format("turns the wheel by {}", notches));
    session_.Wheel(static_cast<float>(notches));
}

void Monkey::PressBack() {
    Tell("presses back");
    session_.Back();
    if (OneIn(2)) session_.Wait(0.2);
}

void Monkey::Linger() {
    Tell("waits");
    session_.Wait(chance_.Float(0, 3));
}

// Random fingers win no battles, and what follows a win needs testing too.
void Monkey::Fly() {
    if (!CanFly()) return;
    Tell("flies");
    EngageAutopilot(session_, true);
    // Ends with the battle, on a pause or after the time given. The long limit lets many battles
    // be fought to the end, the short one breaks off midway.
    session_.Until([] { return !CanFly(); }, OneIn(3) ? 300 : chance_.Float(1, 20));
    EngageAutopilot(session_, false);
    // Comes after the autopilot is off, so that no finger it had down stays on the screen for the
    // next whim.
    session_.Release();
    if (!InBattle() && !OneIn(4)) session_.Wait(chance_.Float(0, 10));  // for the end screen
}

// Sweeps to and fro where the enemies come in.
void Monkey::Ram() {
    if (!CanFly()) return;
    Tell("rams");
    // Starts at the bottom centre, then the moves below jump up to a height of 400.
    session_.Press({kCanvasSize.x / 2, kCanvasSize.y - 200});
    // The sine carries the finger across the full width and back in about 50 frames, so 500 frames
    // make some ten sweeps unless the battle ends or pauses first.
    for (int frame = 0; frame < 500 && CanFly(); ++frame)
        session_.Move({kCanvasSize.x / 2 * (1 + std::sin(static_cast<float>(frame) / 8)), 400});
    session_.Release();
    if (!InBattle()) session_.Wait(4);
}

void Monkey::LeaveForAWhile() {
    const double seconds = AnyOf(kAbsences);
    Tell(Format("goes to the background for {} s", seconds));
    session_.Background(seconds);
}

void Monkey::ChangeClock() {
    const double seconds = AnyOf(kClockChanges);
    Tell(Format("moves the clock by {} s", seconds));
    // A negative value sets the clock back.
    session_.platform().clock.Advance(seconds);
}

// Mostly all is well, or little would be in reach. The ads stay the cards that the game ships.
void Monkey::ChangeMachine() {
    platform::SimulatedPlatform& machine = session_.platform();
    // Each setting is drawn anew on every call, so a lost network usually returns with the next
    // change.
    machine.network.reachable = !OneIn(5);
    machine.locale.tag = AnyOf(std::array{"en_US", "vi_VN", "ja_JP", "C"});
    machine.remoteConfig.values["version"] = OneIn(3) ? 1000 : 0;
    Tell(Format("changes to network {}, locale {}", machine.network.reachable, machine.locale.tag));
}

void Monkey::Relaunch() {
    const double seconds = AnyOf(kAbsences);
    // Logged before the relaunch, so the line names the scene that is being left.
    Tell(Format("relaunches after {} s", seconds));
    session_.Relaunch(seconds);
    session_.Step();
}

void Monkey::Tap(Vec2 point) {
    session_.Press(point);
    session_.Release();
}

Vec2 Monkey::AnyPoint() { return {chance_.Float(0, kCanvasSize.x), chance_.Float(0, kCanvasSize.y)}; }

// Stamps each deed with the play time and the current scene, so that a run can be followed from
// the log.
void Monkey::Tell(const std::string& deed) {
    platform::LogInfo(
        Format("{:.2f} s, {}: the monkey {}", session_.secondsPlayed(), session_.world().sceneName().str(), deed));
}

}  // namespace playtest
