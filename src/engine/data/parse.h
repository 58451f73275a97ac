#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/name.h"

namespace engine {

// Reading values from the data. Each throws a DataError that says what was expected. Give another type a Parse of
// its own, in its namespace, and it can be bound as a field.
void Parse(std::string_view text, bool& value);
void Parse(std::string_view text, int& value);
void Parse(std::string_view text, float& value);
void Parse(std::string_view text, std::string& value);
void Parse(std::string_view text, Name& value);
void Parse(std::string_view text, Vec2& value);   // "x y", or one number for both
void Parse(std::string_view text, Vec3& value);   // "x y" or "x y z"
void Parse(std::string_view text, Color& value);  // "#rgb", "#rrggbb" or "#rrggbbaa"

template <class T>
T Parsed(std::string_view text) {
    T value{};
    Parse(text, value);
    return value;
}

Vec3 ParseAngles(std::string_view text);  // "z" or "x y z"
Vec3 ParseScale(std::string_view text);   // one number for x and y, "x y" or "x y z"

std::string_view Trim(std::string_view text);
std::vector<std::string_view> Words(std::string_view text);
std::vector<std::string_view> Split(std::string_view text, char separator);  // trimmed, without empty pieces

}  // namespace engine
