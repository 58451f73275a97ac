#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// Plays named states made of keyed tracks and events; docs/engine.md shows the data.
class Animator final : public Component {
public:
    Animator();
    ~Animator() override;
    void Bind(Binder& bind) override;

    // From its start. A state that is already playing goes on. While the animator is not running, both do nothing.
    void Play(Name state);
    void Restart(Name state);

    Name state() const;  // stays at a finished state that names no successor
    bool playing() const { return playing_; }
    // Poses the playing state at each of its keys in turn, calls `look` at each, and then takes up its pose of now
    // again: between its keys, an eased track passes no further than they.
    void AtEachKey(const std::function<void()>& look);

private:
    struct Track;
    struct Event;
    struct State;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnAnimate() override;
    const State& Find(Name state) const;
    void Enter(const State& state);
    bool FireEvents();

    std::vector<State> states_;
    Name default_;
    const State* current_ = nullptr;
    double time_ = 0;
    std::size_t nextEvent_ = 0;
    unsigned entries_ = 0;  // tells when an event has changed the state
    bool playing_ = false;
};

}  // namespace engine
