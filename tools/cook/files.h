#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cook {

namespace fs = std::filesystem;

// All of these throw std::runtime_error.
std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, std::string_view bytes);
// Runs a program without a shell, and returns what it printed.
std::string Run(const std::vector<std::string>& command);

// A new, empty folder that is removed again with all it holds.
class ScratchFolder {
public:
    explicit ScratchFolder(const fs::path& parent = fs::temp_directory_path());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

private:
    fs::path path_;
};

}  // namespace cook
