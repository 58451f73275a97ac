/*
 * Turns tagged UTF-8 into letters that carry the size and color in force where they stand. The
 * parser eats the text from the front, at each step either a whole tag or one character. Open tags
 * lie on two stacks, one for sizes and one for colors, with the defaults at the bottom. Stripping
 * recognises tags with the same code as parsing, so the two agree on what is a tag.
 */
#include "engine/render/type/rich_text.h"

#include <bit>
#include <charconv>

namespace engine {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr int kLargestSize = 500;

// Needs a text that is not empty. The leading ones of the first byte give the length: E3 81 82
// starts with three, keeps 3 from its first byte, and grows to 0xC1 and then 0x3042.
char32_t TakeCharacter(std::string_view& text) {
    const unsigned char lead = text.front();
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    // A single leading one marks a continuation byte with no character before it.
    if (length == 1 || length > 4) return kReplacement;

    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit is left in the text, to be read as the start of the next
        // character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code;
}

std::optional<unsigned> WholeNumber(std::string_view digits, int base) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, base);
    // Refuses empty input, trailing characters and values too large for an unsigned.
    if (error != std::errc() || end != digits.end()) return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(float size) : sizes_{size} {}

    std::vector<Letter> Parse(std::string_view text) {
        while (!text.empty()) {
            if (!TakeTag(text)) Add(TakeCharacter(text));
        }
        return std::move(letters_);
    }

    std::string Strip(std::string_view text) {
        std::string plain;
        while (!text.empty()) {
            if (TakeTag(text)) continue;
            // Copying byte by byte is enough: no byte inside a longer UTF-8 character equals a
            // bracket.
            plain += text.front();
            text.remove_prefix(1);
        }
        return plain;
    }

private:
    void Add(char32_t code, std::string_view sprite = {}) {
        // Dropping the carriage return leaves one line break of a CR LF pair.
        if (code != '\r') letters_.push_back({code, sizes_.back(), colors_.back(), std::string(sprite)});
    }

    bool TakeTag(std::string_view& text) {
        if (text.front() != '<' && text.front() != '[') return false;
        const std::size_t end = text.find(text.front() == '<' ? '>' : ']');
        // On failure the text is untouched, so the bracket is then taken as a character.
        if (end == text.npos || !Apply(text.substr(1, end - 1))) return false;
        text.remove_prefix(end + 1);
        return true;
    }

    bool Apply(std::string_view tag) {
        if (tag == "/color") return Close(colors_);
        if (tag == "/size") return Close(sizes_);

        // Without a '=' the position wraps round to 0 and the value is the whole tag, which the
        // prefix tests below then refuse.
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag.starts_with("color=#")) return OpenColor(value.substr(1));
        if (tag.starts_with("size=")) return OpenSize(value);
        if (!tag.starts_with("sprite=") || value.empty()) return false;
        Add(0, value);
        return true;
    }

    bool OpenColor(std::string_view digits) {
        const auto number = WholeNumber(digits, 16);
        if (!number || (digits.size() != 6 && digits.size() != 8)) return false;
        // Six digits get a full alpha: FF8000 becomes FF8000FF.
        const unsigned rgba = digits.size() == 6 ? *number << 8 | 0xFF : *number;
        colors_.push_back(glm::vec4(rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF) / 255.f);
        return true;
    }

    bool OpenSize(std::string_view digits) {
        const auto size = WholeNumber(digits, 10);
        if (!size || *size > kLargestSize) return false;
        sizes_.push_back(*size);
        return true;
    }

    static bool Close(auto& stack) {
        // The default at the bottom stays, so back() is valid in Add. A surplus closing tag is
        // still swallowed.
        if (stack.size() > 1) stack.pop_back();
        return true;
    }

    std::vector<Letter> letters_;
    std::vector<float> sizes_;
    std::vector<std::optional<glm::vec4>> colors_{std::nullopt};
};

}  // namespace

std::vector<Letter> ParseRichText(std::string_view text, float size) { return Parser(size).Parse(text); }

std::string WithoutTags(std::string_view text) { return Parser(0).Strip(text); }

}  // namespace engine
