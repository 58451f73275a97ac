#pragma once

#include <functional>

#include "engine/core/math.h"
#include "platform/input_event.h"

namespace engine {

class Component;

// Turns the window's events into presses on widgets, touches and the back key. Points are in world units.
class Input {
public:
    using TouchNotice = std::function<void(Vec2 point)>;

    // The finger: a press that no widget has taken. It stays where it was lifted.
    static Vec2 finger();
    // Touch-start and touch-up notices, until StopListening or the listener's destruction.
    static void Listen(Component& listener, TouchNotice start, TouchNotice up);
    static void StopListening(Component& listener);

    // The raw pointer, whoever took the press.
    static Vec2 pointer();
    static bool pointerWentDown();  // in this frame
    static bool pointerWentUp();

    static bool backPressed();  // in this frame

    // For the frame loop. Events that are not input are ignored.
    static void Queue(const platform::InputEvent& event);
    // Before each World::Step. Delivers the queue up to its first press, release or back, so each has its own frame.
    static void Step();
    // Before the background notice: lifts the finger, drops a press without a click, and empties the queue.
    static void Interrupt();
};

// Between world units and canvas pixels counted from the top left, as events and playtest scripts give them.
inline Vec2 CanvasToWorld(Vec2 pixel) {
    return Vec2(pixel.x - kCanvasSize.x / 2, kCanvasSize.y / 2 - pixel.y) / kPixelsPerUnit;
}
inline Vec2 WorldToCanvas(Vec2 point) { return kCanvasSize / 2.f + Vec2(point.x, -point.y) * kPixelsPerUnit; }

}  // namespace engine
