#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace playtest {

class Session;

// A player without a plan. It acts only through the real input path and the simulated machine, draws all its choices
// from the session's seed, and tells each of them to the log.
class Monkey {
public:
    // A button that a press at `point`, in canvas pixels, would reach.
    struct Target {
        std::string path;
        engine::Vec2 point;
    };

    explicit Monkey(Session& session);

    // Does anything at all for at least this long.
    void Roam(double seconds);
    // These find their way with the finger and the back key alone. A Failure if there is none.
    void GoHome();  // to the hub's main view
    void GoToBattle();

    std::vector<Target> Targets();
    // Favours the buttons that it has tapped least.
    void TapSomeButton();

private:
    struct Whim {
        void (Monkey::*act)();
        int weight;
    };

    void Follow(std::span<const Whim> whims);
    void Seek(const std::string& goal, std::span<const Whim> whims, const std::function<bool()>& reached);
    bool AtHome();

    void PickAFight();
    void TapAnywhere();
    void TapWithBothHands();
    void Drag();
    void TurnWheel();
    void PressBack();
    void Linger();
    void Fly();
    void Ram();
    void LeaveForAWhile();
    void ChangeClock();
    void ChangeMachine();
    void Relaunch();

    void TapOneOf(const std::vector<Target>& targets);
    void Tap(engine::Vec2 point);
    engine::Vec2 AnyPoint();
    bool OneIn(int times) { return chance_.Int(0, times) == 0; }
    template <class Choices>
    auto AnyOf(const Choices& choices) {
        return choices[chance_.Int(0, static_cast<int>(std::size(choices)))];
    }
    void Tell(const std::string& deed);

    Session& session_;
    engine::RandomStream chance_;
    std::map<std::string, int> taps_;  // by the button's path
    bool seeking_ = false;
};

}  // namespace playtest
