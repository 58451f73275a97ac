/*
 * Plays named states: each frame moves the clock on, poses the state's tracks, fires the events
 * that are due, and then loops, stops or enters the next state. Bind fills the list of states, and
 * the current state is a pointer into it, so the list must not change once one has been entered.
 * Posing and events can run code that plays another state or switches the animator off. Each entry
 * and each switching off therefore raises a counter, and the frame's work stops as soon as it sees
 * the counter differ.
 */
#include "engine/scene/animator.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/data/binder.h"
#include "engine/scene/graphic.h"
#include "engine/timing/time.h"

namespace engine {

ENGINE_COMPONENT(Animator);

struct Animator::Track {
    // From color on they are the graphic's.
    enum class Property { pos, x, y, rot, scale, opacity, active, color, alpha, flash, fill, picture };
    // A single number lies in x, positions, angles and scales in the first components, and a color
    // in all four. Only a picture track uses the picture.
    struct Key {
        float time = 0;
        glm::vec4 value{0};
        Picture picture;
    };

    void Bind(Binder& bind, Object& own) {
        std::string text;
        // A track without a target of its own acts on the animator's object.
        target = own;
        bind.Optional("target", target);
        bind.Choice(
            "property", property,
            {"pos", "x", "y", "rot", "scale", "opacity", "active", "color", "alpha", "flash", "fill", "picture"});
        bind.Optional("ease", ease);
        // The text is only parsed further down, since how a value reads depends on the property.
        bind.Required("keys", text);
        graphic = target->TryGet<Graphic>();
        try {
            for (std::string_view key : Split(text, '|')) ReadKey(bind, key);
            if (property >= Property::color && !graphic) throw DataError("its target has no graphic");
        } catch (const DataError& error) {
            bind.Fault(error.what());
            // Without keys Apply returns at once, so a graphic property cannot reach Set without a
            // graphic.
            keys.clear();
        }
    }

    void ReadKey(Binder& bind, std::string_view text) {
        const auto halves = Split(text, ':');
        if (halves.size() != 2) throw DataError(Format("'{}' is no key; write 'time: value'", text));
        Key key{Parsed<float>(halves[0])};
        // Equal times are allowed and make a jump, as Apply takes the last key that is due.
        if (!keys.empty() && key.time < keys.back().time) throw DataError("its keys are out of order");
        switch (property) {
            case Property::pos: key.value = {Parsed<Vec2>(halves[1]), 0, 0}; break;
            case Property::rot: key.value = {ParseAngles(halves[1]), 0}; break;
            case Property::scale: key.value = {ParseScale(halves[1]), 0}; break;
            case Property::active: key.value.x = Parsed<bool>(halves[1]) ? 1 : 0; break;
            case Property::color: key.value = Parsed<Color>(halves[1]); break;
            case Property::picture: bind.Read(halves[1], key.picture); break;
            default: key.value.x = Parsed<float>(halves[1]);
        }
        keys.push_back(key);
    }

    // Before the first key its value holds, and after the last key that one's. In between, keys of
    // 10 at 0 and 20 at 2 with linear easing give 12.5 at time 0.5.
    void Apply(double time) const {
        if (keys.empty() || !target) return;
        std::size_t index = 0;
        while (index + 1 < keys.size() && keys[index + 1].time <= time + Time::kTolerance) ++index;
        Key key = keys[index];
        // A switch is not blended, because Set takes any value other than 0 as on. Pictures change
        // in steps too, since only the value is blended. The next key lies later than the time and
        // this one earlier, so the division below is never by zero.
        if (index + 1 < keys.size() && property != Property::active && time > key.time) {
            const Key& next = keys[index + 1];
            key.value =
                Lerp(key.value, next.value, Ease(ease, static_cast<float>(time - key.time) / (next.time - key.time)));
        }
        Set(key);
    }

    void Set(const Key& key) const {
        const glm::vec4& value = key.value;
        switch (property) {
            case Property::pos: return target->SetLocalPosition(value.x, value.y);
            // The other coordinate is read back from the target, so that an x track and a y track
            // can move one object together.
            case Property::x: return target->SetLocalPosition(value.x, target->localPosition().y);
            case Property::y: return target->SetLocalPosition(target->localPosition().x, value.x);
            case Property::rot: return target->SetLocalAngles(value);
            case Property::scale: return target->SetLocalScale(value);
            case Property::active: return target->SetActive(value.x != 0);
            case Property::fill: return graphic->SetFill(value.x);
            case Property::picture: return graphic->SetPicture(key.picture);
            case Property::opacity: target->opacity = value.x; return;
            case Property::color: graphic->color = value; return;
            case Property::alpha: graphic->color.a = value.x; return;
            case Property::flash: graphic->flash = value.x; return;
        }
    }

    Ref<Object> target;
    Ref<Graphic> graphic;
    Property property = Property::pos;
    EaseType ease = EaseType::linear;
    std::vector<Key> keys;
};

struct Animator::Event {
    void Bind(Binder& bind) {
        bind.Required("at", at);
        bind.Required("call", call);
    }

    float at = 0;
    Actions call;
};

struct Animator::State {
    void Bind(Binder& bind, Object& own) {
        bind.Required("name", name);
        bind.Optional("next", next);
        bind.Optional("loop", loop);
        bind.Optional("realtime", realTime);
        bind.EachChild("track", [&](Binder& child) { tracks.emplace_back().Bind(child, own); });
        bind.Records("event", events);
        // FireEvents walks the events by index and needs them in order of time. Events at the same
        // time keep the order of the data.
        std::ranges::stable_sort(events, {}, &Event::at);

        // The length defaults to the last key or event: keys up to 1.5 and an event at 2 give 2.
        // The data may set another, and with a shorter one the later keys are not reached.
        for (const Track& track : tracks)
            if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
        if (!events.empty()) length = std::max(length, events.back().at);
        bind.Optional("length", length);
        if (!events.empty() && events.back().at > length) bind.Fault("has an event after its end");
    }

    // Stops, and answers false, once `entries` changes: a track that switches an object runs its notices.
    bool Show(double time, const unsigned& entries) const {
        // The parameter is a reference to the animator's live counter, so this copy is what shows
        // a change made while a track is applied.
        const unsigned entry = entries;
        for (auto track = tracks.begin(); track != tracks.end() && entries == entry; ++track) track->Apply(time);
        return entries == entry;
    }

    Name name;
    Name next;
    float length = 0;
    bool loop = false;
    bool realTime = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Bind(Binder& bind) {
    bool realTime = false;
    bind.Optional("default", default_);
    bind.Optional("realtime", realTime);
    // The animator's own realtime setting is the default that each state may override.
    bind.EachChild("state",
                   [&](Binder& child) { states_.emplace_back(State{.realTime = realTime}).Bind(child, object()); });

    // An empty name means that none is given and passes. Duplicates are refused, because Find
    // would only ever reach the first.
    const auto check = [&](Name state) {
        if (!state.empty() && std::ranges::count(states_, state, &State::name) != 1)
            bind.Fault("needs exactly one state named " + state.str());
    };
    // Checked after all states are read, so that a state may name a later one as its next.
    check(default_);
    for (const State& state : states_) {
        check(state.name);
        check(state.next);
    }
}

Name Animator::state() const { return current_ != nullptr ? current_->name : Name(); }

const Animator::State& Animator::Find(Name state) const {
    const auto found = std::ranges::find(states_, state, &State::name);
    if (found == states_.end()) throw DataError(Format("{} has no state '{}'", object().path(), state.str()));
    return *found;
}

// A state that has run to its end is no longer playing, so playing it again starts it over. While
// playing, there is always a current state to compare with.
void Animator::Play(Name state) {
    if (!playing_ || current_->name != state) Restart(state);
}

void Animator::Restart(Name state) {
    // The lookup comes first, so an unknown name throws even while the animator is not running.
    const State& found = Find(state);
    if (running()) Enter(found);
}

// All fields are set before the first pose, because posing may switch objects and so enter another
// state or disable this animator from within Show. Events at time 0 wait for the next OnAnimate.
void Animator::Enter(const State& state) {
    current_ = &state;
    time_ = 0;
    nextEvent_ = 0;
    playing_ = true;
    ++entries_;
    state.Show(0, entries_);
}

void Animator::OnEnabled() {
    if (!default_.empty()) Enter(Find(default_));
}

void Animator::OnDisabled() {
    current_ = nullptr;
    playing_ = false;
    // Stops a Show or FireEvents that is under way further up the call stack.
    ++entries_;
}

void Animator::AtEachKey(const std::function<void()>& look) {
    if (!playing_) return;
    const State& state = *current_;
    std::vector<float> times;
    for (const Track& track : state.tracks)
        for (const Track::Key& key : track.keys) times.push_back(key.time);
    // Tracks often share key times, and each time should be looked at once.
    std::ranges::sort(times);
    const auto [end, last] = std::ranges::unique(times);
    times.erase(end, last);
    for (const float time : times) {
        for (const Track& track : state.tracks) track.Apply(time);
        look();
    }
    // The clock and the events were not touched, so play goes on from here as before.
    for (const Track& track : state.tracks) track.Apply(std::min<double>(time_, state.length));
}

// False when an event has changed the state or switched the animator off.
bool Animator::FireEvents() {
    const unsigned entry = entries_;
    const auto& events = current_->events;
    // The counter is tested first, since after a change the index counts the new state's events.
    // The index moves on before the call runs: if the call enters a state, that state's index
    // stays at 0.
    while (entry == entries_ && nextEvent_ < events.size() && events[nextEvent_].at <= time_ + Time::kTolerance)
        events[nextEvent_++].call.Run();
    return entry == entries_;
}

void Animator::OnAnimate() {
    if (!playing_) return;
    const State& state = *current_;
    // A real-time state moves by one fixed frame at each call, whatever the scaled time does.
    const double step = state.realTime ? kFrameSeconds : Time::delta();
    if (step == 0) return;
    time_ += step;
    // The time is held at the length, so the last pose is shown exactly before the state ends or
    // loops.
    if (!state.Show(std::min<double>(time_, state.length), entries_)) return;
    if (!FireEvents() || time_ < state.length - Time::kTolerance) return;

    if (state.loop) {
        // The time left over carries into the next round: 2.1 in a state of length 2 goes on at
        // 0.1. The end may be reached a tolerance early, hence the lower bound of 0.
        time_ = state.length > 0 ? std::max(0.0, time_ - state.length) : 0;
        nextEvent_ = 0;
        state.Show(time_, entries_);
    } else {
        // The current state is kept, so state() still names it when nothing follows. A next state
        // starts from 0, without the time left over.
        playing_ = false;
        if (!state.next.empty()) Enter(Find(state.next));
    }
}

}  // namespace engine
