#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "engine/core/format.h"
#include "engine/data/content.h"
#include "engine/data/parse.h"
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
        content.Fault(where, Format("the font has no glyph for U+{:04X}", static_cast<unsigned>(code)));
    }
}

// Cells count by their place, so each must stand where the header has its language.
void CheckRow(Content& content, const Location& where, pugi::xml_node row, pugi::xml_node header) {
    pugi::xml_node cell = row.first_child();
    for (const pugi::xml_node language : header.children()) {
        if (std::string_view(cell.name()) != language.name() || engine::Trim(cell.child_value()).empty()) {
            content.Fault(where, Format("key {} has no {} text", row.attribute("key").value(), language.child_value()));
        }
        CheckGlyphs(content, where, cell.child_value());
        cell = cell.next_sibling();
    }
    if (cell) content.Fault(where, "the row has more cells than the header");
}

// The game reads no table whose nodes nest deeper than its data may.
struct DepthGauge : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
        if (depth() < engine::kDeepestNesting) return true;
        tooDeep = node;
        return false;
    }
    pugi::xml_node tooDeep;
};

Keys CheckTable(Content& content) {
    const std::string xml = content.ReadFile(kTable).value_or("");
    const auto locate = [&](std::ptrdiff_t offset) {
        const auto end = xml.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(xml));
        return Location{Format("data/{}", kTable), static_cast<int>(std::count(xml.begin(), end, '\n')) + 1};
    };
    pugi::xml_document document;
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) {
        throw engine::DataError(locate(result.offset).Describe(result.description()));
    }
    if (DepthGauge gauge; !document.traverse(gauge)) {
        throw engine::DataError(locate(gauge.tooDeep.offset_debug())
                                    .Describe(Format("nodes are nested more than {} deep", engine::kDeepestNesting)));
    }

    Keys keys;
    const pugi::xml_node header = document.document_element().first_child();
    if (std::string_view(header.attribute("key").value()) != "KEY") {
        throw engine::DataError(locate(header.offset_debug()).Describe("the first row must be the header, KEY"));
    }
    for (const pugi::xml_node row : document.document_element().children()) {
        const Location where = locate(row.offset_debug());
        const std::string key = row.attribute("key").value();
        if (key.empty()) content.Fault(where, "the row has no key");
        if (!keys.insert(key).second) content.Fault(where, Format("key {} is there twice", key));
        CheckRow(content, where, row, header);
    }
    return keys;
}

void CheckUses(Content& content, const engine::Node& node, const Keys& keys) {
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
    const Keys keys = CheckTable(content);
    for (const engine::Node* source : content.Check().sources) CheckUses(content, *source, keys);
}

}  // namespace playtest
