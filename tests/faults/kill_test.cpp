#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>

#include "engine/core/format.h"
#include "faults/soak.h"
#include "platform/profile_file.h"
#include "playtest/monkey/advanced_profile.h"
#include "playtest/monkey/monkey.h"
#include "playtest/session.h"
#include "shell/profile.h"
#include "support/scratch_folder.h"

namespace {

using Progress = std::map<std::string, int>;
using Holdings = std::map<std::string, int>;

// The keys that begin so never fall.
constexpr const char* kProgressKeys[] = {"IdMap",  "Star",   "CountStar", "BestScore",
                                         "Attack", "Health", "Ultimate",  "Unlock"};
// What the player has, which a finished frame must leave in the store exactly.
constexpr const char* kStockKeys[] = {"Item0", "Item1", "Item2",     "Item3",   "Item4",
                                      "Item5", "Item6", "NormalBox", "EpicBox", "CountSpin"};
constexpr char kKillMe[] = "!";
constexpr char kHolding = '@';      // "@KEY VALUE" is a holding of the frame that "@ 0" ends
constexpr char kCommitted[] = "=";  // the file has what the last frame committed: no earlier holding can be found
constexpr char kPutOff[] = "~";     // "~ 1" once the game tells that its commits wait, "~ 0" before
constexpr int kKillsPerProfile = 5;
constexpr int kMostMicrosecondsToKill = 3000;
// How long a frame's commit may be put off before the game tells the player so, as docs/architecture.md promises, and
// what the pipe may add to it.
constexpr std::chrono::milliseconds kLongestPutOffUntold{1000}, kSlack{250};

bool IsProgress(const std::string& key) {
    return std::ranges::any_of(kProgressKeys, [&](const char* start) { return key.starts_with(start); });
}

// The wallet and stamina as the game has them in memory, once it has read them.
Holdings HoldingsOf(const platform::Preferences& prefs, bool inMemory) {
    Holdings holdings{{"coin", inMemory ? Profile::_coin : prefs.GetInt("coin")},
                      {"Stamina", inMemory ? Profile::_stamina : prefs.GetInt("Stamina")}};
    for (const char* key : kStockKeys) holdings[key] = prefs.GetInt(key);
    return holdings;
}

std::string Listed(const Holdings& holdings) {
    std::string list;
    for (const auto& [key, value] : holdings) list += engine::Format("{}={} ", key, value);
    return list;
}

// After each frame whose commit went, writes "KEY VALUE" for what has been gained, and "=" for the commit; before each
// commit what the player has, when it has changed. A commit that a checkpoint puts off is told with the next that
// goes, and meanwhile "~" and whether the game tells it. It asks for its end at a random moment, or at a gain shortly
// before, and plays on until the signal arrives: in a frame, in a commit or in a load.
[[noreturn]] void PlayUntilKilled(const std::string& profile, std::uint64_t seed, bool advanced, int pipe) try {
    playtest::Session session({.seed = seed, .profile = profile});
    if (advanced) playtest::SetUpAdvancedProfile(session);
    Holdings toldHoldings;
    engine::App::AtFrameEnd([&] {
        const Holdings holdings = HoldingsOf(session.prefs(), Profile::_loaded);
        if (holdings == toldHoldings) return;
        std::string news;  // in one write, which a kill cannot cut
        for (const auto& [key, value] : toldHoldings = holdings)
            news += engine::Format("{}{} {}\n", kHolding, key, value);
        dprintf(pipe, "%s%c 0\n", news.c_str(), kHolding);
    });
    const double lifetime = engine::RandomStream(seed).Float(0, 150);
    Progress told;
    const auto& file = dynamic_cast<const platform::ProfileFile&>(session.prefs());
    session.afterFrame = [&] {
        if (!session.errors.empty()) _exit(1);
        bool gained = false;
        if (file.putOff()) {
            dprintf(pipe, "%s %d\n", kPutOff, file.saveFault() == platform::SaveFault::waiting);
        } else {
            for (const auto& [key, value] : session.prefs().values()) {
                if (!IsProgress(key) || std::get<int>(value) <= told[key]) continue;
                dprintf(pipe, "%s %d\n", key.c_str(), told[key] = std::get<int>(value));
                gained = true;
            }
            dprintf(pipe, "%s 0\n", kCommitted);
        }
        if (session.secondsPlayed() > lifetime * (gained ? 0.5 : 1)) dprintf(pipe, "%s 0\n", kKillMe);
    };
    for (playtest::Monkey monkey(session);;) monkey.Roam(60);
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    _exit(1);
}

// Adds what the game gained in its committed frames to `progress`, and gives what the player had in the frames that
// went to a commit since the last one known to be in the file, that one first; and for how long at most the frames'
// commits were put off without the game telling it.
void PlayAndKill(const std::string& profile, int seed, bool advanced, Progress& progress,
                 std::vector<Holdings>& lastHoldings, std::chrono::steady_clock::duration& longestUntold) {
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
    Holdings holdings;
    std::chrono::steady_clock::time_point lastCommitted;  // as the news of it arrived, or of the first frame
    for (int value = 0, lines = 0; std::fscanf(news, "%63s %d", key, &value) == 2;) {
        if (lines++ == 0) lastCommitted = std::chrono::steady_clock::now();
        if (key[0] == kHolding && key[1] != 0) {
            holdings[key + 1] = value;
        } else if (key[0] == kHolding) {
            lastHoldings.push_back(std::exchange(holdings, {}));
        } else if (key == std::string_view(kCommitted)) {
            if (lastHoldings.size() > 1) lastHoldings.erase(lastHoldings.begin(), lastHoldings.end() - 1);
            lastCommitted = std::chrono::steady_clock::now();
        } else if (key == std::string_view(kPutOff)) {
            if (value == 0) longestUntold = std::max(longestUntold, std::chrono::steady_clock::now() - lastCommitted);
        } else if (key != std::string_view(kKillMe)) {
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

TEST_P(Kills, LoseNoMapStarLevelOrUnlockAndKeepTheLastFrame) {
    const ScratchFolder folder;
    Progress progress;
    for (int round = 0; round < kKillsPerProfile; ++round) {
        const int seed = GetParam() * kKillsPerProfile + round;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const bool advanced = GetParam() % 2 == 1 && round == 0;
        std::vector<Holdings> lastHoldings;
        std::chrono::steady_clock::duration longestUntold{};
        ASSERT_NO_FATAL_FAILURE(
            PlayAndKill(folder / "killed/profile", seed, advanced, progress, lastHoldings, longestUntold));
        // What the kill may lose: the frames of so long at most, unless the player is told.
        EXPECT_LE(longestUntold, kLongestPutOffUntold + kSlack);

        // A copy is opened, so that the next launch finds the files just as the kill left them.
        std::filesystem::remove_all(folder / "copy");
        std::filesystem::copy(folder / "killed", folder / "copy");
        const platform::ProfileFile profile(folder / "copy/profile");
        ASSERT_FALSE(profile.movedAside());
        for (const auto& [key, value] : progress) ASSERT_GE(profile.GetInt(key), value) << key;
        // The frames since the last commit known to have gone, the one that the kill cut short among them, may or may
        // not have committed.
        const Holdings found = HoldingsOf(profile, false);
        ASSERT_FALSE(lastHoldings.empty());
        ASSERT_TRUE(std::ranges::find(lastHoldings, found) != lastHoldings.end())
            << "found " << Listed(found) << "\nlast " << Listed(lastHoldings.back());
    }
    EXPECT_FALSE(progress.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, Kills, testing::Range(0, Soaking() ? 200 / kKillsPerProfile : 2));

}  // namespace
