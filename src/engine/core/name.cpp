/*
 * Keeps one copy of each distinct text, so that equal names hold equal pointers.
 */
#include "engine/core/name.h"

#include <unordered_set>

namespace engine {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

}  // namespace

Name::Name(std::string_view text) {
    // Never freed: static objects hold names until the very end.
    static auto& texts = *new std::unordered_set<std::string, TextHash, std::equal_to<>>;
    // Leaves the pointer null, so a name made from "" equals a default one.
    if (text.empty()) return;
    auto found = texts.find(text);
    if (found == texts.end()) found = texts.emplace(text).first;
    // The set's elements stay put when it rehashes, so this pointer lasts.
    text_ = &*found;
}

const std::string& Name::str() const {
    static const std::string kEmpty;
    return text_ != nullptr ? *text_ : kEmpty;
}

}  // namespace engine
