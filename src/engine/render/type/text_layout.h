#pragma once

#include <glm/vec2.hpp>
#include <span>

#include "engine/render/type/rich_text.h"

namespace engine {

class Font;

// In ems.
constexpr float kCapitalHeight = 0.74f;
constexpr float kInlineSpriteSide = 1.15f;

struct TextBox {
    glm::vec2 size{0};      // 0 sets no limit
    glm::vec2 align{0.5f};  // from (0, 0), bottom left, to (1, 1)
    bool wrap = true;
    float spacing = 0;  // ems between letters
};

struct PlacedLetter {
    Letter letter;  // with its size after shrinking
    glm::vec2 pen;  // on the baseline, from the box's bottom left
};

struct TextLayout {
    std::vector<PlacedLetter> letters;  // without the blanks
    glm::vec2 size{0};
    float scale = 1;  // below 1 if the text had to shrink
    int lines = 0;
    std::vector<glm::vec4> lineBoxes;  // one em high each: left, bottom, right and top, placed as the pens are
};

TextLayout LayOutText(std::span<const Letter> letters, const TextBox& box, Font& font);

}  // namespace engine
