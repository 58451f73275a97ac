#pragma once

namespace playtest {

class Session;

// The autopilot is only a finger: it sees the screen 0.2 s late, moves at most 9 units a second, misjudges what it
// sees a little, and uses no items.
// While engaged it takes the ship whenever a battle lets it, and lets go when the battle is decided.
void EngageAutopilot(Session& session, bool engaged);

}  // namespace playtest
