#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One character or inline picture, with what the tags around it say.
struct Letter {
    char32_t code = 0;
    float size = 0;
    std::optional<glm::vec4> color;
    std::string sprite;  // the value of a sprite tag; empty for a character
};

// Reads UTF-8 with color, size and sprite tags in angle or square brackets. Anything else in brackets is plain text.
std::vector<Letter> ParseRichText(std::string_view text, float size);
std::string WithoutTags(std::string_view text);

}  // namespace engine
