#pragma once

namespace playtest {

class Session;

// Gives the profile a past, drawn from the seed: maps, stars, equipment, levels and stocks. Keys that it has already
// are kept.
void SetUpAdvancedProfile(Session& session);

}  // namespace playtest
