#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// An interned string: as cheap to copy and compare as a pointer. Making one costs a look-up, so code that runs every
// frame keeps its names as constants.
class Name {
public:
    Name() = default;
    Name(std::string_view text);
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    const std::string& str() const;
    bool empty() const { return text_ == nullptr; }
    bool operator==(const Name&) const = default;

private:
    friend struct std::hash<Name>;
    const std::string* text_ = nullptr;
};

}  // namespace engine

template <>
struct std::hash<engine::Name> {
    std::size_t operator()(engine::Name name) const noexcept { return std::hash<const void*>()(name.text_); }
};
