#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/name.h"

namespace engine {

// How deep elements may nest, in a file and once its templates are worked out. The game's own go 18 deep, and what
// works on the data steps down them one call at a time.
constexpr int kDeepestNesting = 100;

struct Location {
    Name file;
    int line = 0;

    // "file:line: what"
    std::string Describe(std::string_view what) const;
};

// An element of a data file.
struct Node {
    struct Attribute {
        Name name;
        std::string value;
        Location where;  // an override lies elsewhere than its element
    };

    const Attribute* Find(Name attribute) const;
    std::string_view Value(Name attribute, std::string_view fallback = {}) const;
    void Set(Attribute attribute);

    Name tag;
    std::vector<Attribute> attributes;
    std::vector<Node> children;
    std::string text;
    Location where;
};

}  // namespace engine
