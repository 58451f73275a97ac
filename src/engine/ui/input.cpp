/*
 * Turns queued pointer events into a single press, held by a widget, by the finger that listeners
 * hear about, or by both if the widget passes it on. Step clears the one-frame flags, delivers
 * events, lets the pressed widget follow the pointer and then updates the hover. Everything works
 * on one shared state, and callbacks may change it, so fields are often updated before the call
 * that reports the change.
 */
#include "engine/ui/input.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {
namespace {

using EventType = platform::InputEvent::Type;

struct Listener {
    Ref<Component> component;
    Input::TouchNotice start;
    Input::TouchNotice up;
};

struct State {
    std::deque<platform::InputEvent> queue;
    std::vector<Listener> listeners;
    Ref<Widget> pressed;
    Ref<Widget> hovered;
    Vec2 pointer{0};
    Vec2 pressedAt{0};
    Vec2 finger{0};
    bool pointerSeen = false;
    bool down = false;
    bool touching = false;
    bool wentDown = false;
    bool wentUp = false;
    bool back = false;
};

State state;
const ProcessState kInputState{state};

void Notify(Input::TouchNotice Listener::*notice) {
    // Goes through a copy, since a notice may call Listen or StopListening and change the list.
    for (const Listener& listener : std::vector(state.listeners))
        if (listener.component) Guarded([&] { (listener.*notice)(state.finger); });
}

void MovePointer(const platform::InputEvent& event) {
    state.pointer = CanvasToWorld({event.x, event.y});
    state.pointerSeen = true;
    if (state.touching) state.finger = state.pointer;
}

// A list takes a press away from a button inside it, once the press has turned out to be a drag.
void FollowPress() {
    // A widget that has gone or stopped running loses the press without a release.
    if (!state.pressed || !state.pressed->running()) {
        state.pressed = nullptr;
        return;
    }
    // Measured from where the press began, not from the last step, so slow drags add up.
    const Vec2 travel = state.pointer - state.pressedAt;
    if (!state.pressed->TakesOver(travel)) {
        // The innermost outer widget that claims the travel wins; a pressed widget that claims it
        // itself is never asked to give way.
        for (Widget* outer = state.pressed->outer(); outer != nullptr; outer = outer->outer()) {
            if (!outer->TakesOver(travel)) continue;
            std::exchange(state.pressed, outer)->OnCancel();
            // Starts at the original point, so the new holder also sees the travel made so far.
            outer->OnPress(state.pressedAt);
            break;
        }
    }
    state.pressed->OnDrag(state.pointer);
}

void Press() {
    // A second down during a press is ignored and does not set wentDown.
    if (std::exchange(state.down, true)) return;
    state.wentDown = true;
    state.pressedAt = state.pointer;
    if (Widget* widget = Widget::At(state.pointer)) {
        // Asked before OnPress, which may run game code that changes the answer or removes the
        // widget.
        const bool passesOn = widget->PassesPressOn();
        state.pressed = widget;
        Guarded([&] { widget->OnPress(state.pointer); });
        if (!passesOn) return;
    }
    state.touching = true;
    state.finger = state.pointer;
    Notify(&Listener::start);
}

void LiftFinger() {
    if (std::exchange(state.touching, false)) Notify(&Listener::up);
}

void Release() {
    // An up without a down is dropped, such as one that arrives after Interrupt has ended the
    // press.
    if (!std::exchange(state.down, false)) return;
    state.wentUp = true;
    // Follows to the release point first, so an outer widget can still take the press over and a
    // fast drag does not end as a click.
    Guarded(FollowPress);
    if (const Ref<Widget> widget = std::exchange(state.pressed, nullptr))
        Guarded([&] { widget->OnRelease(state.pointer); });
    LiftFinger();
}

void TurnWheel(float notches) {
    // Offers the turn to the front widget, then outwards until one uses it.
    Widget* widget = Widget::At(state.pointer);
    while (widget != nullptr && !widget->OnWheel(notches)) widget = widget->outer();
}

void Hover(Ref<Widget> widget) {
    if (widget == state.hovered) return;
    if (state.hovered) state.hovered->OnHover(false);
    state.hovered = widget;
    if (widget) widget->OnHover(true);
}

void Deliver(const platform::InputEvent& event) {
    switch (event.type) {
        case EventType::PointerDown:
            MovePointer(event);
            Press();
            break;
        case EventType::PointerUp:
            MovePointer(event);
            Release();
            break;
        case EventType::PointerMove: MovePointer(event); break;
        case EventType::Wheel: TurnWheel(event.wheel); break;
        case EventType::Back: state.back = true; break;
        default: break;
    }
}

}  // namespace

Vec2 Input::finger() { return state.finger; }
Vec2 Input::pointer() { return state.pointer; }
bool Input::pointerWentDown() { return state.wentDown; }
bool Input::pointerWentUp() { return state.wentUp; }
bool Input::backPressed() { return state.back; }

void Input::Listen(Component& listener, TouchNotice start, TouchNotice up) {
    // Listening again replaces the earlier entry, so a component is not notified twice.
    StopListening(listener);
    state.listeners.push_back({listener, std::move(start), std::move(up)});
}

void Input::StopListening(Component& listener) {
    std::erase_if(state.listeners,
                  [&](const Listener& entry) { return !entry.component || entry.component.get() == &listener; });
}

void Input::Queue(const platform::InputEvent& event) { state.queue.push_back(event); }

void Input::Step() {
    state.wentDown = state.wentUp = state.back = false;
    // With move, down, move and up queued, this step ends after the down, and the next one takes
    // the second move and the up.
    while (!state.queue.empty() && !state.wentDown && !state.wentUp && !state.back) {
        const platform::InputEvent event = state.queue.front();
        state.queue.pop_front();
        Deliver(event);
    }
    // Runs even without new events, so a held widget gets OnDrag in each step.
    FollowPress();
    // Nothing is hovered during a press, or until the pointer is seen again after Interrupt.
    Hover(state.pointerSeen && !state.down ? Widget::At(state.pointer) : nullptr);
}

void Input::Interrupt() {
    state.queue.clear();
    // With down cleared, the late up of this press does nothing.
    state.down = state.pointerSeen = false;
    if (const Ref<Widget> widget = std::exchange(state.pressed, nullptr)) widget->OnCancel();
    LiftFinger();
}

}  // namespace engine
