/*
 * Reading goes through ParseXml in three steps, each of which can end it with a fault: the bytes
 * are checked as UTF-8, pugixml parses them, and a tree walker measures nesting and value lengths.
 * Every fault carries a byte offset, which LineAt turns into a line number for the same text.
 */
#include "engine/data/xml_rules.h"

#include <algorithm>
#include <cstring>

#include "engine/core/format.h"
#include "engine/data/node.h"

namespace engine {
namespace {

// The length of the UTF-8 sequence that begins `rest`, or 0 if it is none. Overlong forms, surrogates and codes past
// U+10FFFF are none; nor are the control characters that XML forbids.
std::size_t SequenceAt(std::string_view rest) {
    // `rest` must not be empty, as the lead byte is read without a test.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(rest[at]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    // A lead below 0xC2 gives 0: 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could
    // only begin overlong forms.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || rest.size() < length) return 0;
    for (std::size_t at = 1; at < length; ++at)
        if ((byte(at) & 0xC0) != 0x80) return 0;
    const unsigned second = byte(1);
    // The second byte shows what the lead cannot: E0 9F would encode a code below U+0800 in three
    // bytes, and ED A0 begins the surrogates at U+D800.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) return 0;
    if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) return 0;
    return length;
}

// The fault names the byte that begins the bad sequence, even if a later one breaks it: "ab", C3,
// "(" is reported at offset 2 as 0xC3.
std::optional<XmlFault> FindNonText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (const auto byte = static_cast<unsigned char>(text[at]); byte >= 0x20 && byte < 0x80) {
            ++at;  // the most of the data, passed quickly
            continue;
        }
        const std::size_t length = SequenceAt(text.substr(at));
        if (length == 0) {
            const auto value = static_cast<unsigned char>(text[at]);
            return XmlFault{static_cast<std::ptrdiff_t>(at), Format("the byte 0x{:02X} is no UTF-8 text", value)};
        }
        at += length;
    }
    return std::nullopt;
}

struct Gauge : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
        // Depth counts from 0 at the top and texts count as nodes too, so with a limit of 2 the
        // levels 0 and 1 pass and level 2 fails. Returning false ends the walk at once.
        if (depth() >= kDeepestNesting) {
            fault = {node.offset_debug(), Format("elements are nested more than {} deep", kDeepestNesting)};
            return false;
        }
        bool tooLong = std::strlen(node.value()) > kLongestWrittenValue;
        for (const pugi::xml_attribute attribute : node.attributes())
            tooLong |= std::strlen(attribute.value()) > kLongestWrittenValue;
        if (tooLong) fault = {node.offset_debug(), Format("a value is longer than {} bytes", kLongestWrittenValue)};
        return !tooLong;
    }
    XmlFault fault;
};

}  // namespace

std::optional<XmlFault> ParseXml(pugi::xml_document& document, std::string_view text, unsigned options) {
    if (auto fault = FindNonText(text)) return fault;
    // The encoding is stated so that pugixml neither guesses nor converts it, and offsets stay
    // those of `text`.
    const auto result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) return XmlFault{result.offset, result.description()};
    if (Gauge gauge; !document.traverse(gauge)) {
        // The document was parsed whole by now, so it is emptied before the fault is returned.
        document.reset();
        return std::move(gauge.fault);
    }
    return std::nullopt;
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    const std::ptrdiff_t end = std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

}  // namespace engine
