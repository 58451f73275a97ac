#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A node of a document that the game reads by rules of its own. Nothing is decoded, and blank text is no node.
struct XmlNode {
    bool comment = false;
    std::map<std::string, std::string> attributes;
    std::vector<XmlNode> children;
    std::string innerXml;
    std::string outerXml;
};

// The top-level nodes, the declaration among them; nothing if the text is not well formed, or nests too deep.
std::optional<std::vector<XmlNode>> ReadXml(std::string_view text);

}  // namespace engine
