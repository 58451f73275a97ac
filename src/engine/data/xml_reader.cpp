#include "engine/data/xml_reader.h"

#include <pugixml.hpp>

#include "engine/data/node.h"

namespace engine {
namespace {

struct StringWriter final : pugi::xml_writer {
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// Nothing, if the nodes nest too deep to be worked on.
std::optional<XmlNode> Convert(pugi::xml_node source, int depth) {
    if (depth > kDeepestNesting) return std::nullopt;
    XmlNode node;
    node.comment = source.type() == pugi::node_comment;
    for (pugi::xml_attribute attribute : source.attributes()) node.attributes[attribute.name()] = attribute.value();
    for (pugi::xml_node child : source.children()) {
        auto converted = Convert(child, depth + 1);
        if (!converted) return std::nullopt;
        node.innerXml += node.children.emplace_back(std::move(*converted)).outerXml;
    }

    StringWriter writer;
    source.print(writer, "", pugi::format_raw | pugi::format_no_escapes);
    node.outerXml = std::move(writer.text);
    return node;
}

}  // namespace

std::optional<std::vector<XmlNode>> ReadXml(std::string_view text) {
    constexpr unsigned kKeepAll = pugi::parse_declaration | pugi::parse_comments | pugi::parse_cdata;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), kKeepAll, pugi::encoding_utf8)) return std::nullopt;

    std::vector<XmlNode> nodes;
    for (pugi::xml_node node : document.children()) {
        auto converted = Convert(node, 1);
        if (!converted) return std::nullopt;
        nodes.push_back(std::move(*converted));
    }
    return nodes;
}

}  // namespace engine
