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

struct XmlReadFault {
    int line = 0;
    std::string what;
};

// The top-level nodes, the declaration among them. Nothing if the text cannot be read as a data file is (see
// ParseXml), and then `fault`, if given, says why.
std::optional<std::vector<XmlNode>> ReadXml(std::string_view text, XmlReadFault* fault = nullptr);

}  // namespace engine
