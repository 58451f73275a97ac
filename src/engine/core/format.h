/*
 * Wraps fmt, whose pattern type lets a pattern be checked against its arguments when compiling.
 */
#pragma once

#include <fmt/core.h>

#include <string>

namespace engine {

// Format("{:02}:{:02}", minutes, seconds)
template <class... Values>
std::string Format(fmt::format_string<Values...> pattern, Values&&... values) {
    return fmt::format(pattern, std::forward<Values>(values)...);
}

}  // namespace engine
