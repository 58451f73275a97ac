/*
 * Feeds small documents to the XML parser and compares the fault it gives, as a line number and a
 * message, with the one expected. Both tests go through one helper, whose empty result means that
 * the document parsed.
 */
#include "engine/data/xml_rules.h"

#include <gmock/gmock.h>

namespace {

using engine::kLongestWrittenValue;

std::optional<std::string> FaultOf(const std::string& text) {
    pugi::xml_document document;
    const auto fault = engine::ParseXml(document, text);
    if (!fault) return std::nullopt;
    // The fault carries a byte offset; turning it into a line lets each case check the place along
    // with the words.
    return std::to_string(engine::LineAt(text, fault->offset)) + ": " + fault->what;
}

TEST(XmlRules, ReadOnlyUtf8TextWithValuesOfAWrittenLength) {
    // A value of exactly this length passes, and the one letter more that two cases append is
    // refused.
    const std::string bound(kLongestWrittenValue, 'a');
    const struct {
        // A std::string, since one case holds a NUL byte, which would end a C string early.
        std::string text;
        std::optional<std::string> fault;
    } cases[] = {
        {"<a x='Mời bạn'>出撃 🚀</a>", std::nullopt},
        {"<a x='" + bound + "'>" + bound + "</a>", std::nullopt},
        {"<a>\n<b x='" + bound + "a'/></a>", "2: a value is longer than 65536 bytes"},
        {"<a>\n\n<b>" + bound + "a</b></a>", "3: a value is longer than 65536 bytes"},
        {"<a>\n<b>\xC3\x28</b></a>", "2: the byte 0xC3 is no UTF-8 text"},          // a lead without its follower
        {"<a>\n<b>\xC0\xAF</b></a>", "2: the byte 0xC0 is no UTF-8 text"},          // "/", overlong
        {"<a>\n<b>\xED\xA0\x80</b></a>", "2: the byte 0xED is no UTF-8 text"},      // a surrogate
        {"<a>\n<b>\xF4\x90\x80\x80</b></a>", "2: the byte 0xF4 is no UTF-8 text"},  // past U+10FFFF
        {"<a>\n<b>\xE3\x81</b></a>", "2: the byte 0xE3 is no UTF-8 text"},          // cut short
        {"<a>\n<b>" + std::string(1, '\0') + "</b></a>", "2: the byte 0x00 is no UTF-8 text"},
        {"<a>\n<b>\x1B</b></a>", "2: the byte 0x1B is no UTF-8 text"},
        {"<a>\n<b>", "2: Start-end tags mismatch"},
        {"", "1: No document element found"},
    };
    for (const auto& [text, fault] : cases) EXPECT_EQ(FaultOf(text), fault) << text.substr(0, 40);
}

TEST(XmlRules, ElementsNestAHundredDeepAtMost) {
    const auto nested = [](int depth) {
        std::string text;
        for (int level = 0; level < depth; ++level) text += level == 50 ? "<a>\n" : "<a>";
        for (int level = 0; level < depth; ++level) text += "</a>";
        return text;
    };
    EXPECT_EQ(FaultOf(nested(100)), std::nullopt);
    EXPECT_EQ(FaultOf(nested(101)), "2: elements are nested more than 100 deep");
}

}  // namespace
