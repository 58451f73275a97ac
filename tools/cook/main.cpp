// Turns one text source of art, music or sound into the files the game loads. The build runs it once per source.
// Results are kept under a hash of everything they depend on, so other build trees and branches need only copy them.

#include <fmt/core.h>

#include <chrono>
#include <map>

#include "recipes.h"

namespace {

namespace fs = std::filesystem;
using Recipe = void (*)(const fs::path&, const std::string&, const fs::path&);

constexpr std::chrono::days kCacheLifetime{14};

const std::map<std::string, Recipe> kRecipes = {
    {"sheet", cook::CookSheet},
    {"music", cook::CookMusic},
    {"sound", cook::CookSound},
};

std::string CacheKey(const std::string& name, const std::vector<fs::path>& inputs) {
    std::string everything = name;
    for (const fs::path& input : inputs) everything += input.filename().string() + cook::ReadFile(input);
    return fmt::format("{:016x}", std::hash<std::string>()(everything));
}

void DropUnusedEntries(const fs::path& cache) {
    const auto oldest = fs::file_time_type::clock::now() - kCacheLifetime;
    for (const fs::directory_entry& entry : fs::directory_iterator(cache)) {
        std::error_code gone;  // other cooks run beside this one
        if (const auto used = entry.last_write_time(gone); !gone && used < oldest) fs::remove_all(entry, gone);
    }
}

void CookInto(const fs::path& entry, Recipe recipe, const fs::path& folder, const std::string& name) {
    const cook::ScratchFolder fresh(entry.parent_path());
    recipe(folder, name, fresh.path());
    std::error_code anotherCookWasFirst;
    fs::rename(fresh.path(), entry, anotherCookWasFirst);
    DropUnusedEntries(entry.parent_path());
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kFirstInput = 6;
    if (argc <= kFirstInput || !kRecipes.contains(argv[1])) {
        fmt::print(stderr, "usage: cook sheet|music|sound FOLDER NAME OUT CACHE SOURCE [DEPENDENCY...]\n");
        return 2;
    }
    const std::string name = argv[3];
    const fs::path folder = argv[2], out = argv[4], cache = argv[5];
    try {
        const fs::path entry = cache / CacheKey(name, {argv + kFirstInput, argv + argc});
        if (!fs::exists(entry)) CookInto(entry, kRecipes.at(argv[1]), folder, name);
        fs::last_write_time(entry, fs::file_time_type::clock::now());
        fs::create_directories(out);
        fs::copy(entry, out, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", argv[kFirstInput], error.what());
        return 1;
    }
}
