#pragma once

#include <iosfwd>

namespace playtest {

class Session;

// Lets the monkey loose, sends it back to the hub now and then, and lists the scenes and panels reached and missed.
// A Failure at the first logged error, negative wallet or stock, or screen that cannot be left.
void RunMonkeyTrial(Session& session, double minutes, std::ostream& report);

}  // namespace playtest
