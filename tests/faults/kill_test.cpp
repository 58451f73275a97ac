#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "faults/soak.h"
#include "platform/profile_file.h"
#include "playtest/monkey/advanced_profile.h"
#include "playtest/monkey/monkey.h"
#include "playtest/session.h"
#include "support/scratch_folder.h"

namespace {

using Progress = std::map<std::string, int>;

// The keys that begin so never fall.
constexpr const char* kProgressKeys[] = {"IdMap",  "Star",   "CountStar", "BestScore",
                                         "Attack", "Health", "Ultimate",  "Unlock"};
constexpr char kKillMe[] = "!";
constexpr int kKillsPerProfile = 5;
constexpr int kMostMicrosecondsToKill = 3000;

bool IsProgress(const std::string& key) {
    return std::ranges::any_of(kProgressKeys, [&](const char* start) { return key.starts_with(start); });
}

// After each frame, writes "KEY VALUE" for what has been gained. It asks for its end at a random moment, or at a gain
// shortly before, and plays on until the signal arrives: in a frame, in a commit or in a load.
[[noreturn]] void PlayUntilKilled(const std::string& profile, std::uint64_t seed, bool advanced, int pipe) try {
    playtest::Session session({.seed = seed, .profile = profile});
    if (advanced) playtest::SetUpAdvancedProfile(session);
    const double lifetime = engine::RandomStream(seed).Float(0, 150);
    Progress told;
    session.afterFrame = [&] {
        bool gained = false;
        for (const auto& [key, value] : session.prefs().values()) {
            if (!IsProgress(key) || std::get<int>(value) <= told[key]) continue;
            dprintf(pipe, "%s %d\n", key.c_str(), told[key] = std::get<int>(value));
            gained = true;
        }
        if (!session.errors.empty()) _exit(1);
        if (session.secondsPlayed() > lifetime * (gained ? 0.5 : 1)) dprintf(pipe, "%s 0\n", kKillMe);
    };
    for (playtest::Monkey monkey(session);;) monkey.Roam(60);
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    _exit(1);
}

// Adds what the game gained in its finished frames to `progress`.
void PlayAndKill(const std::string& profile, int seed, bool advanced, Progress& progress) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        close(ends[0]);
        PlayUntilKilled(profile, seed, advanced, ends[1]);
    }
    close(ends[1]);

    std::FILE* news = fdopen(ends[0], "r");
    char key[64];
    bool killed = false;
    for (int value = 0; std::fscanf(news, "%63s %d", key, &value) == 2;) {
        if (key != std::string_view(kKillMe)) {
            progress[key] = std::max(progress[key], value);
        } else if (!std::exchange(killed, true)) {
            usleep(engine::RandomStream(~seed).Int(0, kMostMicrosecondsToKill));
            kill(game, SIGKILL);
        }
    }
    std::fclose(news);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";
}

// The parameter is the profile's number: the odd ones start far into the game.
class Kills : public testing::TestWithParam<int> {};

TEST_P(Kills, LoseNoMapStarLevelOrUnlock) {
    const ScratchFolder folder;
    Progress progress;
    for (int round = 0; round < kKillsPerProfile; ++round) {
        const int seed = GetParam() * kKillsPerProfile + round;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const bool advanced = GetParam() % 2 == 1 && round == 0;
        ASSERT_NO_FATAL_FAILURE(PlayAndKill(folder / "killed/profile", seed, advanced, progress));

        // A copy is opened, so that the next launch finds the files just as the kill left them.
        std::filesystem::remove_all(folder / "copy");
        std::filesystem::copy(folder / "killed", folder / "copy");
        const platform::ProfileFile profile(folder / "copy/profile");
        ASSERT_FALSE(profile.movedAside());
        for (const auto& [key, value] : progress) ASSERT_GE(profile.GetInt(key), value) << key;
    }
    EXPECT_FALSE(progress.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, Kills, testing::Range(0, Soaking() ? 200 / kKillsPerProfile : 2));

}  // namespace
