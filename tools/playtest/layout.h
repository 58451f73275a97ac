#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace playtest {

class Session;

// Reads the screen as a player does. Every text shown must sit within its box and the canvas, clear of the other
// texts and of the pictures drawn over it, with single blanks between its words. What lies behind a popup's shade
// waits for its turn, and a text that a picture hides whole is not shown. An element with an `Overlay` may lie over
// others by design.
class LayoutCheck {
public:
    // Logs each fault not seen before as an error: "file:line: what (screen)", where the line is the one in the data
    // that places the text, past the kit's own templates. Answers how many were new. A list that has been
    // `scrolled` by hand may pass under what stands around it.
    int Look(engine::World& world, std::string_view screen, bool scrolled = false);

private:
    std::set<std::string> seen_;
};

// Looks at the screen now, and takes a picture of it if the session takes any.
void LookAtLayout(Session& session, const std::string& screen, bool scrolled = false);

// Visits every scene and panel, and every step of the first run, in each language, and looks at each.
void CheckLayout(Session& session);

}  // namespace playtest
