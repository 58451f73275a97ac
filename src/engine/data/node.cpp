/*
 * Looks up and replaces the attributes of a data element by name, and words messages with their
 * place.
 */
#include "engine/data/node.h"

#include <algorithm>

#include "engine/core/format.h"

namespace engine {

std::string Location::Describe(std::string_view what) const { return Format("{}:{}: {}", file.str(), line, what); }

const Node::Attribute* Node::Find(Name attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    return found != attributes.end() ? &*found : nullptr;
}

std::string_view Node::Value(Name attribute, std::string_view fallback) const {
    const Attribute* found = Find(attribute);
    // The fallback stands in only for a missing attribute; an empty one gives its empty value.
    return found != nullptr ? found->value : fallback;
}

void Node::Set(Attribute attribute) {
    // Removing the old entry first keeps names unique, and the new one goes last.
    std::erase_if(attributes, [&](const Attribute& old) { return old.name == attribute.name; });
    attributes.push_back(std::move(attribute));
}

}  // namespace engine
