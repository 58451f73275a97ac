#pragma once

namespace platform {

// What the player or the desktop did, as the window reports it and as a playtest injects it.
struct InputEvent {
    enum class Type {
        PointerDown,  // the first touch, or the left mouse button
        PointerMove,  // also while hovering
        PointerUp,
        Wheel,
        Back,
        FocusLost,
        FocusGained,
        Quit,   // the system or a signal ends the game: it must go
        Close,  // the window's close button: a quit that the game may still ask about
    };

    Type type;
    float x = 0;      // canvas pixels from the left; outside 0..720 in the letterbox
    float y = 0;      // canvas pixels from the top
    float wheel = 0;  // notches; positive is away from the player
};

}  // namespace platform
