#pragma once

#include <istream>
#include <string>

namespace playtest {

class Session;

// Plays a script, one step a line (docs/testing.md lists them). Throws a Failure that begins "name:line:" at the first
// step that cannot be done or expects something untrue.
void PlayScript(Session& session, std::istream& script, const std::string& name);

}  // namespace playtest
