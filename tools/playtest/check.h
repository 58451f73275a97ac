#pragma once

#include "engine/data/content.h"

namespace playtest {

class Session;

// Looks through all the data without playing it, and logs each fault as an error: "file:line: what is wrong".
void Check(Session& session);

// The text table's own faults, and keys that the scenes use and it lacks.
void CheckTexts(Session& session);

// Decodes every picture and sound, and names the files that are missing or broken.
void CheckAssets(Session& session);

// What a map must keep to, so that it can be played to its end. Scenes hold maps by name alone, so this adds
// what they need.
void CheckLevels(Session& session, engine::Content::Needs& needs);

}  // namespace playtest
