#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace engine {

// The most bytes of one attribute or text as written in a file. The game's longest has 899, and a Japanese text of
// 20,000 letters would still fit; a value past it was never written by hand, and could only cost time and memory.
constexpr std::size_t kLongestWrittenValue = 64 * 1024;

// Why a file cannot be read, and where.
struct XmlFault {
    std::ptrdiff_t offset;
    std::string what;
};

// Parses a data file as the game reads every one: UTF-8 text, well formed, nested no more than kDeepestNesting, and
// with no value longer than kLongestWrittenValue. `document` holds what was read, whole, only if nothing is returned.
std::optional<XmlFault> ParseXml(pugi::xml_document& document, std::string_view text,
                                 unsigned options = pugi::parse_default);

// The line, from 1, on which a byte lies.
int LineAt(std::string_view text, std::ptrdiff_t offset);

}  // namespace engine
