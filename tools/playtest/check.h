#pragma once

namespace playtest {

class Session;

// Looks through all the data without playing it, and logs each fault as an error: "file:line: what is wrong".
void Check(Session& session);

// The text table's own faults, and keys that the scenes use and it lacks.
void CheckTexts(Session& session);

// What a map must keep to, so that it can be played to its end.
void CheckLevels(Session& session);

}  // namespace playtest
