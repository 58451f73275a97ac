#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "faults/other_program.h"
#include "platform/log.h"
#include "platform/profile_file.h"
#include "playtest/recorded_disk.h"
#include "playtest/slow_syncs.h"
#include "support/profile_files.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::Preferences;
using platform::ProfileFile;
using platform::SaveFault;

// Frames of play, each of which changes the wallet and a few kilobytes besides, with a moment of the wall clock after
// each for the checkpoints' thread.
void Play(ProfileFile& profile, int frames, int& coin) {
    for (int frame = 0; frame < frames; ++frame) {
        profile.SetInt("coin", ++coin);
        for (int key = 0; key < 20; ++key)
            profile.SetString("Key" + std::to_string(key), std::string(100, static_cast<char>('a' + coin % 26)));
        profile.Commit();
        std::this_thread::sleep_for(1ms);
    }
}

class OtherPrograms : public testing::Test {
protected:
    ScratchFolder folder;
    const fs::path path = folder / "profile.db";
    WarningsHeard heard;
    std::vector<std::string>& warnings = heard.lines;
};

// Backgrounds while a tool holds a read of the file open, as a backup may: each makes all that was committed durable,
// so that a power cut just after it leaves the profile as the game held it. The log says once why the WAL grows.
TEST_F(OtherPrograms, BackgroundsBesideAReaderMakeWhatWasCommittedDurable) {
    constexpr int kBackgrounds = 4;
    std::vector<std::pair<std::size_t, Preferences::Values>> promised;  // where each background ended, and its values
    std::optional<playtest::PowerCut> cut;
    {
        const playtest::RecordedDisk disk(folder / "played");
        fs::create_directories(folder / "played");
        const fs::path played = folder / "played/profile.db";
        ProfileFile profile(played);
        int coin = 0;
        Play(profile, 10, coin);
        profile.Flush();
        OtherProgram reader(played);
        reader.Run("BEGIN; SELECT count(*) FROM prefs;");
        for (int background = 0; background < kBackgrounds; ++background) {
            Play(profile, 30, coin);
            profile.Flush();
            EXPECT_EQ(profile.saveFault(), SaveFault::none);
            promised.emplace_back(disk.now(), profile.values());
        }
        reader.Run("COMMIT;");
        cut.emplace(disk);
    }
    int kept = 0;
    for (const auto& [point, values] : promised) {
        cut->At(point);
        const fs::path place = folder / ("cut" + std::to_string(point));
        fs::create_directories(place);
        for (const auto& [name, bytes] : cut->Files([](std::size_t) { return std::nullopt; }))
            std::ofstream(place / name, std::ios::binary) << bytes;
        const ProfileFile start(place / "profile.db");
        kept += start.values() == values;
        EXPECT_EQ(start.GetInt("coin"), std::get<int>(values.at("coin"))) << "after a background at change " << point;
    }
    std::cout << kept << " of " << kBackgrounds << " backgrounds beside a reader outlived a power cut\n";
    const auto keptFromEmptying = [](const std::string& line) { return line.find("keeps its WAL") != line.npos; };
    EXPECT_EQ(std::ranges::count_if(warnings, keptFromEmptying), 1);
}

// A reader that sees the latest frame lets a background's checkpoint copy the whole WAL, but not empty it. Once the
// reader has gone, the frames' commits go on as ever: none begins the WAL again, with the sync that that takes.
TEST_F(OtherPrograms, NoCommitBeginsTheWalAgainAfterABackgroundBesideAReader) {
    const playtest::SlowSyncs disk(0ms);
    ProfileFile profile(path);
    int coin = 0;
    Play(profile, 5, coin);
    {
        OtherProgram reader(path);
        reader.Run("BEGIN; SELECT count(*) FROM prefs;");
        profile.Flush();
        reader.Run("COMMIT;");
    }
    const int syncsBefore = playtest::SlowSyncs::syncsOnThisThread();
    Play(profile, 30, coin);
    std::cout << playtest::SlowSyncs::syncsOnThisThread() - syncsBefore << " syncs in the frames after the reader\n";
    EXPECT_EQ(playtest::SlowSyncs::syncsOnThisThread(), syncsBefore);
    EXPECT_EQ(profile.saveFault(), SaveFault::none);
}

// A tool that sets a value holds the file for 0.3 s while the game goes to the background, and again while it quits:
// both wait for it, and keep the progress.
TEST_F(OtherPrograms, TheBackgroundAndTheQuitWaitForAnotherProgramsShortWrite) {
    std::optional<OtherProgram> tool(std::in_place, path.string());
    const auto heldForAMoment = [&] {
        tool->Run("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('Tool', 1);");
        return std::thread([&] {
            std::this_thread::sleep_for(300ms);
            tool->Send("COMMIT;");
        });
    };
    {
        ProfileFile profile(path);
        profile.SetInt("BestScore1", 100);
        std::thread writing = heldForAMoment();
        profile.Flush();
        writing.join();
        EXPECT_EQ(profile.saveFault(), SaveFault::none) << "at the background";
        EXPECT_TRUE(profile.committed());

        profile.SetInt("BestScore1", 200);
        profile.SetInt("Star1", 3);
        writing = heldForAMoment();
        profile.Flush();
        EXPECT_EQ(profile.saveFault(), SaveFault::none) << "at the quit";
        writing.join();
    }
    tool.reset();
    const ProfileFile start(path);
    EXPECT_EQ(start.GetInt("BestScore1"), 200);
    EXPECT_EQ(start.GetInt("Star1"), 3);
    EXPECT_EQ(warnings, std::vector<std::string>());
}

// Frames at the game's pace beside a tool that writes again and again, holding the file for 0.3 s each time: commits
// wait for it, but the player is told nothing. A write that holds the file for longer is told once it has lasted more
// than a second, and no more once it ends.
TEST_F(OtherPrograms, AFrameIsToldOfAnotherProgramsWriteOnlyOnceItLastsASecond) {
    OtherProgram tool(path.string());
    ProfileFile profile(path);
    int frames = 0, putOff = 0, flickers = 0;
    SaveFault last = SaveFault::none;
    auto due = Clock::now();
    const auto frame = [&] {
        std::this_thread::sleep_until(due += 20ms);
        profile.SetInt("Frame", ++frames);
        profile.Commit();
        putOff += profile.putOff();
        flickers += last == SaveFault::none && profile.saveFault() != SaveFault::none;
        last = profile.saveFault();
    };
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        for (int write = 0; write < 8; ++write) {
            tool.Run("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('Tool', " + std::to_string(write) + ");");
            std::this_thread::sleep_for(300ms);
            tool.Run("COMMIT;");
            std::this_thread::sleep_for(100ms);
        }
        writing = false;
    });
    while (writing) frame();
    writer.join();
    std::cout << frames << " frames beside short writes: " << putOff << " put off, the notice shown " << flickers
              << " times\n";
    EXPECT_GT(putOff, 0) << "the writes never met a commit";
    EXPECT_EQ(flickers, 0);

    tool.Run("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('Tool', 'long');");
    const Clock::time_point held = Clock::now();
    std::optional<Clock::duration> toldAfter;
    while (Clock::now() - held < 1500ms) {
        frame();
        if (!toldAfter && profile.saveFault() != SaveFault::none) toldAfter = Clock::now() - held;
    }
    EXPECT_EQ(profile.saveFault(), SaveFault::inUse);
    EXPECT_FALSE(profile.committed());
    ASSERT_TRUE(toldAfter);
    EXPECT_GE(*toldAfter, 1s);
    tool.Run("COMMIT;");
    // at the next commit that goes, which a checkpoint that the grown WAL asked for may put off a frame or two
    for (int more = 0; more < 50 && profile.saveFault() != SaveFault::none; ++more) frame();
    EXPECT_EQ(profile.saveFault(), SaveFault::none);
    EXPECT_TRUE(profile.committed());
    EXPECT_EQ(warnings.size(), 2u);  // that saving stops, and that it works again
}

}  // namespace
