/*
 * Turns texts from the data into typed values. The numeric overloads rest on ReadNumber, which
 * must use up its whole text, and the vector ones on ReadNumbers, which splits at blanks first.
 * Bad input ends in Reject, which throws a DataError quoting the text. The splitting functions
 * return views, so the text they were given must outlive the pieces.
 */
#include "engine/data/parse.h"

#include <charconv>

#include "engine/core/error.h"
#include "engine/core/format.h"

namespace engine {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

[[noreturn]] void Reject(std::string_view text, std::string_view expected) {
    throw DataError(Format("'{}' is not {}", text, expected));
}

// The base is an optional pack because from_chars takes one for integers but not for
// floating-point numbers.
template <class Number, class... Base>
bool ReadNumber(std::string_view text, Number& value, Base... base) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return error == std::errc() && end == text.data() + text.size();
}

// Returns how many there were.
std::size_t ReadNumbers(std::string_view text, Vec3& numbers) {
    const auto words = Words(text);
    if (words.empty() || words.size() > 3) Reject(text, "one to three numbers");
    // Components without a word keep what the caller put there, which is how defaults work below.
    for (std::size_t index = 0; index < words.size(); ++index) Parse(words[index], numbers[static_cast<int>(index)]);
    return words.size();
}

std::vector<std::string_view> SplitAtAny(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further separator the piece runs to the end of the text, and the next start
        // then ends the loop. Empty pieces are dropped: "a;;b" gives a and b.
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (const auto piece = Trim(text.substr(start, end - start)); !piece.empty()) pieces.push_back(piece);
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> Words(std::string_view text) { return SplitAtAny(text, kBlanks); }
std::vector<std::string_view> Split(std::string_view text, char separator) { return SplitAtAny(text, {&separator, 1}); }

void Parse(std::string_view text, bool& value) {
    // 1 and 0 are what a comparison in braces gives.
    if (text != "true" && text != "false" && text != "1" && text != "0") Reject(text, "true or false");
    value = text == "true" || text == "1";
}

void Parse(std::string_view text, int& value) {
    if (!ReadNumber(Trim(text), value)) Reject(text, "a whole number");
}

void Parse(std::string_view text, float& value) {
    // from_chars also reads "inf" and "nan", hence the second test.
    if (!ReadNumber(Trim(text), value) || !std::isfinite(value)) Reject(text, "a number");
}

void Parse(std::string_view text, std::string& value) { value = text; }
void Parse(std::string_view text, Name& value) { value = text; }

void Parse(std::string_view text, Vec2& value) {
    Vec3 numbers(0);
    const std::size_t count = ReadNumbers(text, numbers);
    if (count > 2) Reject(text, "one or two numbers");
    value = {numbers.x, count == 1 ? numbers.x : numbers.y};
}

void Parse(std::string_view text, Vec3& value) {
    value = Vec3(0);
    if (ReadNumbers(text, value) < 2) Reject(text, "two or three numbers");
}

void Parse(std::string_view text, Color& value) {
    // "#f80" has one digit per channel, "#ff8800" two.
    const std::size_t digits = text.size() <= 5 ? 1 : 2;
    const std::size_t channels = text.starts_with('#') ? (text.size() - 1) / digits : 0;
    // The last test catches a spare digit: "#ff88001" gives three channels, but they cover seven
    // of its eight characters.
    if (channels < 3 || channels > 4 || 1 + channels * digits != text.size()) Reject(text, "a colour");
    value = kWhite;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        unsigned level = 0;
        if (!ReadNumber(text.substr(1 + channel * digits, digits), level, 16)) Reject(text, "a colour");
        // The highest level becomes 1: f is 15 / 15, and 80 is 128 / 255, about 0.5.
        value[static_cast<int>(channel)] = static_cast<float>(level) / (digits == 1 ? 15 : 255);
    }
}

Vec3 ParseAngles(std::string_view text) {
    Vec3 angles(0);
    const std::size_t count = ReadNumbers(text, angles);
    if (count == 2) Reject(text, "one angle or three");
    // A lone angle turns about z: "90" gives (0, 0, 90).
    return count == 1 ? Vec3(0, 0, angles.x) : angles;
}

Vec3 ParseScale(std::string_view text) {
    Vec3 scale(1);
    // "2" gives (2, 2, 1): z keeps its starting value.
    if (ReadNumbers(text, scale) == 1) scale.y = scale.x;
    return scale;
}

}  // namespace engine
