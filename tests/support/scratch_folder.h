/*
 * Gives a test a temporary folder on disk, with helpers that write and read whole files by
 * relative name, and deletes the folder when the object goes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A new, empty folder for one test's files.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& within = std::filesystem::temp_directory_path()) {
        std::string name = within / "voidlark-XXXXXX";
        path_ = mkdtemp(name.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    // A copy would delete the same folder a second time, and while the first still used it.
    ScratchFolder(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The name may hold subfolders, as in "a/b.txt"; they are made first.
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        return (std::ostringstream() << std::ifstream(path_ / name, std::ios::binary).rdbuf()).str();
    }

private:
    std::filesystem::path path_;
};
