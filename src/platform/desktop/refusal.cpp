#include "platform/desktop/refusal.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace platform {
namespace {

constexpr std::size_t kColumns = 72;  // the box does not wrap its lines, and would grow wider than the screen

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Breaks the words into lines of at most kColumns where it can, at blanks.
std::string Wrapped(std::string_view words) {
    std::string text;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t blank = std::min(words.find(' ', at), words.size());
        const std::string_view word = words.substr(at, blank - at);
        if (text.size() > lineStart && text.size() - lineStart + 1 + word.size() > kColumns) {
            text += '\n';
            lineStart = text.size();
        } else if (text.size() > lineStart) {
            text += ' ';
        }
        text += word;
        at = blank + 1;
    }
    return text;
}

}  // namespace

void TellRefusal(std::string_view title, std::string_view words) {
    std::cerr << "voidlark: " << words << std::endl;
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return;
    const std::string text = Wrapped(words);
    const std::string heading(title);
    // A box that cannot be shown leaves the terminal's line, which has been written already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, heading.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
