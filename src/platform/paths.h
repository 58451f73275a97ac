#pragma once

#include <filesystem>

namespace platform {

// The folder that holds data/ and assets/: the program's own in a build tree, ../share/voidlark once installed.
std::filesystem::path ResourceFolder();
inline std::filesystem::path DataFolder() { return ResourceFolder() / "data"; }
inline std::filesystem::path AssetFolder() { return ResourceFolder() / "assets"; }

// Throws std::runtime_error if the data folder or the built assets are not there.
void RequireResources(const std::filesystem::path& dataFolder);

// In the user's data folder. Throws std::runtime_error if the user has none.
std::filesystem::path DefaultProfilePath();

}  // namespace platform
