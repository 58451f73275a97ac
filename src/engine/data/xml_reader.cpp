/*
 * Reads a document into XmlNode trees that own their text. ReadXml parses it and runs Convert on
 * the top-level nodes, which recurses into the children and prints each node back to text.
 */
#include "engine/data/xml_reader.h"

#include <pugixml.hpp>

#include "engine/data/xml_rules.h"

namespace engine {
namespace {

struct StringWriter final : pugi::xml_writer {
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

XmlNode Convert(pugi::xml_node source) {
    XmlNode node;
    node.comment = source.type() == pugi::node_comment;
    for (pugi::xml_attribute attribute : source.attributes()) node.attributes[attribute.name()] = attribute.value();
    // The inner text is joined from the children's outer texts, so the children must be converted
    // first.
    for (pugi::xml_node child : source.children()) node.innerXml += node.children.emplace_back(Convert(child)).outerXml;

    StringWriter writer;
    // Reading left escapes undecoded, so they are written as they stand; escaping again would
    // double them.
    source.print(writer, "", pugi::format_raw | pugi::format_no_escapes);
    node.outerXml = std::move(writer.text);
    return node;
}

}  // namespace

std::optional<std::vector<XmlNode>> ReadXml(std::string_view text, XmlReadFault* fault) {
    // These flags leave out the one for decoding escapes.
    constexpr unsigned kKeepAll = pugi::parse_declaration | pugi::parse_comments | pugi::parse_cdata;
    pugi::xml_document document;
    if (auto unreadable = ParseXml(document, text, kKeepAll)) {
        if (fault != nullptr) *fault = {LineAt(text, unreadable->offset), std::move(unreadable->what)};
        return std::nullopt;
    }
    std::vector<XmlNode> nodes;
    for (pugi::xml_node node : document.children()) nodes.push_back(Convert(node));
    return nodes;
}

}  // namespace engine
