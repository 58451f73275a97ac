#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Gives the value of a name, or throws a DataError.
using Lookup = std::function<std::string(std::string_view name)>;

// Replaces each {expression} in `text` by its value, inner braces first.
std::string Substitute(std::string_view text, const Lookup& lookup);

// Whether a value counts as yes in a test.
bool IsTrue(std::string_view value);

}  // namespace engine
