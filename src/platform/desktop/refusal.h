#pragma once

#include <string_view>

namespace platform {

// Tells the player why the game will not start, or cannot go on: on the terminal, and in a message box with the same
// words, since a game started from the applications menu has no terminal. The words are told as a sentence, with a
// capital and a full stop. The box waits for its button, or for SIGTERM, SIGINT or SIGHUP, which end it as the button
// does; it does not open where one of them came already. Where no display can be opened, the terminal alone tells it.
void TellRefusal(std::string_view title, std::string_view words);

}  // namespace platform
