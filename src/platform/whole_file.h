#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Nothing if it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace platform
