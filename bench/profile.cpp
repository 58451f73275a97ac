// What a frame's commit of the profile costs, with the log folded into the file as it grows.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/profile_file.h"

namespace {

// A profile of the size that a player's reaches, where the wallet changes at every frame.
void CommitOfAFrame(benchmark::State& state) {
    std::string folder = std::filesystem::temp_directory_path() / "voidlark-bench-XXXXXX";
    mkdtemp(folder.data());
    {
        platform::ProfileFile profile(std::filesystem::path(folder) / "profile.db");
        for (int key = 0; key < 400; ++key) profile.SetInt("Star" + std::to_string(key), 3);
        profile.Flush();
        int coin = 0;
        for (auto _ : state) {
            profile.SetInt("coin", ++coin);
            profile.Commit();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(CommitOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
