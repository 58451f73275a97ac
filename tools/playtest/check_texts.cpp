/*
 * Checks the text table first, then the scenes against it. CheckTable returns the set of keys, and
 * CheckUses walks each scene's node tree to look for keys outside that set and for characters the
 * font lacks. Faults in single rows or nodes are recorded and the check goes on, but a table that
 * cannot be parsed or has no proper header throws, and then no scene is compared.
 */
#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "engine/core/format.h"
#include "engine/data/content.h"
#include "engine/data/parse.h"
#include "engine/data/xml_rules.h"
#include "engine/render/catalogue.h"
#include "playtest/check.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using engine::Content;
using engine::Format;
using engine::Location;
using Keys = std::set<std::string, std::less<>>;

constexpr char kTable[] = "text/Language.xml";

void CheckGlyphs(Content& content, const Location& where, std::string_view text) {
    for (const char32_t code : engine::MissingGlyphs(text)) {
        // The cast makes the code print as a hexadecimal number of at least four digits, such as
        // U+00E9.
        content.Fault(where, Format("the font has no glyph for U+{:04X}", static_cast<unsigned>(code)));
    }
}

// Cells count by their place, so each must stand where the header has its language.
void CheckRow(Content& content, const Location& where, pugi::xml_node row, pugi::xml_node header) {
    pugi::xml_node cell = row.first_child();
    for (const pugi::xml_node language : header.children()) {
        // Once a row runs out, pugixml's null node gives empty names and texts, so each language
        // left over is reported. With the header EN, FR, DE and a row EN, DE, both FR and DE are
        // faults: DE stands in the place of FR, and nothing stands in its own.
        if (std::string_view(cell.name()) != language.name() || engine::Trim(cell.child_value()).empty()) {
            content.Fault(where, Format("key {} has no {} text", row.attribute("key").value(), language.child_value()));
        }
        CheckGlyphs(content, where, cell.child_value());
        cell = cell.next_sibling();
    }
    if (cell) content.Fault(where, "the row has more cells than the header");
}

// The game reads the table by the same rules, and cannot go on without it.
Keys CheckTable(Content& content) {
    // An unreadable file becomes an empty text. That throws at the header test at the latest,
    // since a null node's attribute has an empty value.
    const std::string xml = content.ReadFile(kTable).value_or("");
    const auto locate = [&](std::ptrdiff_t offset) {
        return Location{Format("data/{}", kTable), engine::LineAt(xml, offset)};
    };
    pugi::xml_document document;
    if (const auto fault = engine::ParseXml(document, xml))
        throw engine::DataError(locate(fault->offset).Describe(fault->what));

    Keys keys;
    const pugi::xml_node header = document.document_element().first_child();
    if (std::string_view(header.attribute("key").value()) != "KEY") {
        throw engine::DataError(locate(header.offset_debug()).Describe("the first row must be the header, KEY"));
    }
    // The header goes through the loop as well, so KEY joins the keys and a second KEY row counts
    // as a duplicate.
    for (const pugi::xml_node row : document.document_element().children()) {
        const Location where = locate(row.offset_debug());
        const std::string key = row.attribute("key").value();
        if (key.empty()) content.Fault(where, "the row has no key");
        // A duplicate is reported at its second place, and its cells are still checked.
        if (!keys.insert(key).second) content.Fault(where, Format("key {} is there twice", key));
        CheckRow(content, where, row, header);
    }
    return keys;
}

void CheckUses(Content& content, const engine::Node& node, const Keys& keys) {
    // A node without the attribute is passed over here; only a key that is given can be unknown.
    if (const auto* key = node.tag == "UICustomLocalize" ? node.Find("key") : nullptr) {
        if (!keys.contains(key->value)) content.Fault(key->where, Format("there is no text key {}", key->value));
    }
    if (const auto* text = node.tag == "Text" ? node.Find("text") : nullptr) {
        CheckGlyphs(content, text->where, text->value);
    }
    for (const engine::Node& child : node.children) CheckUses(content, child, keys);
}

}  // namespace

void CheckTexts(Session& session) {
    Content& content = session.app().content();
    // Has to come before the walk, which needs the complete set of keys: one missing from it would
    // be reported wherever it is used.
    const Keys keys = CheckTable(content);
    for (const engine::Node* source : content.Check().sources) CheckUses(content, *source, keys);
}

}  // namespace playtest
