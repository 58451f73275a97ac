#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>

#include "faults/soak.h"
#include "platform/log.h"
#include "platform/profile_file.h"
#include "playtest/autopilot.h"
#include "playtest/battle.h"
#include "playtest/monkey/monkey.h"
#include "playtest/recorded_disk.h"
#include "playtest/session.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::Preferences;
using platform::ProfileFile;
using playtest::DiskChange;
using playtest::PowerCut;
using playtest::RecordedDisk;
using Kind = DiskChange::Kind;
using Type = platform::InputEvent::Type;

constexpr char kProfile[] = "profile.db";
constexpr char kLog[] = "profile.db-wal";
constexpr const char* kKinds[] = {"opening", "write", "truncation", "sync's beginning", "sync's end", "removal"};

std::size_t Fingerprint(const Preferences::Values& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        text += key + '\0' + static_cast<char>('0' + value.index());
        std::visit([&](const auto& held) { text += fmt::format("{}", held); }, value);
        text += '\0';
    }
    return std::hash<std::string>()(text);
}

// What the game held from a commit on, and whether a background, quit or start that had finished promised it.
struct Held {
    std::size_t at;  // the changes to the disk before it
    std::size_t fingerprint;
    const char* promise = nullptr;
    Preferences::Values values;  // of a promise
};

// A new profile's first battle, with backgrounds at even intervals, then a quit, a start, a second battle and a quit,
// as each commit left the game and the disk.
std::vector<Held> Play(const fs::path& path, const RecordedDisk& disk, int backgrounds, double secondsBetween) {
    std::vector<Held> held{{0, Fingerprint({}), "nothing yet"}};
    const auto note = [&](const Preferences::Values& values, const char* promise = nullptr) {
        const std::size_t fingerprint = Fingerprint(values);
        if (promise == nullptr && fingerprint == held.back().fingerprint) return;
        held.push_back({disk.now(), fingerprint, promise, promise ? values : Preferences::Values()});
    };
    Preferences::Values quit;
    for (const char* launch : {"the first start", "the second start"}) {
        playtest::Session game({.profile = path});
        note(quit, launch);
        // The frames run far faster than the wall clock; a moment after each lets the checkpoints' thread keep up.
        game.afterFrame = [&] {
            note(game.prefs().values());
            std::this_thread::sleep_for(1ms);
        };
        playtest::Monkey(game).GoHome();
        playtest::EnterBattle(game, 0);
        playtest::EngageAutopilot(game, true);
        for (int background = 0; background < backgrounds; ++background) {
            game.Wait(secondsBetween);
            game.Send({Type::FocusLost});
            note(game.prefs().values(), "a background");
            game.platform().clock.Advance(60);
            game.Send({Type::FocusGained});
        }
        game.Wait(secondsBetween);
        game.afterFrame = nullptr;
        game.Quit();
        note(quit = game.prefs().values(), "a quit");
        EXPECT_EQ(game.prefs().saveFault(), platform::SaveFault::none);
    }
    return held;
}

// Points of the record where a cut matters most: at each write of the file itself, which a checkpoint makes, at each
// sync, removal and opening, and over the changes that follow a new start of the WAL, whose header is then rewritten.
std::set<std::size_t> PointsOfInterest(const std::vector<DiskChange>& changes, const std::vector<std::string>& files) {
    std::set<std::size_t> points;
    for (std::size_t index = 0; index < changes.size(); ++index) {
        const DiskChange& change = changes[index];
        const std::string& file = files[change.file];
        const bool restart = file == kLog && change.kind == Kind::written && change.offset == 0;
        const bool checkpoint = file == kProfile && change.kind == Kind::written;
        if (change.kind == Kind::opened && file != kProfile && file != kLog) continue;
        if (change.kind == Kind::written && !restart && !checkpoint) continue;
        const std::size_t after = restart ? 8 : 1;
        for (std::size_t point = index; point <= std::min(index + after, changes.size()); ++point) points.insert(point);
    }
    return points;
}

// Which of the unsynced changes reach the disk, by their place in the list, and how much of the one torn, if any.
struct Landing {
    std::vector<bool> kept;
    const char* kind;
    std::optional<std::pair<std::size_t, std::int64_t>> torn;
};

// None, all, the first few, the last few, one alone, all but one, a write torn at a sector after those before it,
// and random subsets.
std::vector<Landing> Landings(const PowerCut& cut, std::mt19937& random, int randomOnes) {
    const std::size_t count = cut.unsynced().size();
    std::vector<Landing> landings{{std::vector<bool>(count, false), "none"}, {std::vector<bool>(count, true), "all"}};
    if (count == 0) return {landings.front()};
    for (std::size_t some = 1; some < count; ++some) {
        Landing first{std::vector<bool>(count, false), "the first ones"};
        Landing last{std::vector<bool>(count, true), "the last ones"};
        for (std::size_t index = 0; index < some; ++index) first.kept[index] = true, last.kept[index] = false;
        landings.push_back(first);
        landings.push_back(last);
    }
    for (std::size_t one = 0; count > 1 && one < count; ++one) {
        Landing alone{std::vector<bool>(count, false), "one alone"};
        Landing allBut{std::vector<bool>(count, true), "all but one"};
        alone.kept[one] = true;
        allBut.kept[one] = false;
        landings.push_back(alone);
        landings.push_back(allBut);
    }
    for (std::size_t one = 0; one < count; ++one) {
        const DiskChange& write = cut.changes()[cut.unsynced()[one]];
        if (write.kind != Kind::written) continue;
        const std::int64_t end = write.offset + static_cast<std::int64_t>(write.bytes.size());
        const std::int64_t firstSector = (write.offset / PowerCut::kSector + 1) * PowerCut::kSector;
        const std::int64_t lastSector = (end - 1) / PowerCut::kSector * PowerCut::kSector;
        for (const std::int64_t tear : {firstSector, lastSector}) {
            if (tear <= write.offset || tear >= end) continue;
            Landing torn{std::vector<bool>(count, false), "a torn write", std::pair(one, tear - write.offset)};
            for (std::size_t index = 0; index < one; ++index) torn.kept[index] = true;
            landings.push_back(torn);
        }
    }
    for (int some = 0; some < randomOnes; ++some) {
        Landing subset{std::vector<bool>(count), "random ones"};
        for (std::size_t index = 0; index < count; ++index) subset.kept[index] = random() % 2 == 1;
        landings.push_back(subset);
    }
    return landings;
}

using Disk = std::vector<std::pair<std::string, std::string>>;  // each file's name and bytes

// What the game makes of a disk at its next start.
struct Found {
    std::string damage;  // why it began anew, if it did
    Preferences::Values values;
};

// Starts the game on each disk, in a folder of its own within `folder`, as many at a time as there are cores.
std::vector<Found> StartOn(const fs::path& folder, const std::vector<const Disk*>& disks) {
    std::mutex mutex;
    std::vector<std::string> told;
    const platform::LogSink outer = platform::SetLogSink([&](platform::Severity, std::string_view line) {
        const std::lock_guard lock(mutex);
        told.emplace_back(line);
    });
    std::vector<Found> found(disks.size());
    std::atomic<std::size_t> next = 0;
    const auto start = [&](const fs::path& place) {
        for (std::size_t disk; (disk = next++) < disks.size();) {
            fs::remove_all(place);
            fs::create_directories(place);
            for (const auto& [name, bytes] : *disks[disk]) std::ofstream(place / name, std::ios::binary) << bytes;
            try {
                const ProfileFile profile(place / kProfile);
                if (profile.begunAnew()) found[disk].damage = "begun anew";
                found[disk].values = profile.values();
            } catch (const std::exception& failure) {
                found[disk].damage = failure.what();
            }
            const std::lock_guard lock(mutex);
            for (const std::string& line : told)
                if (line.find(place.string() + '/') != std::string::npos) found[disk].damage = line;
            std::erase_if(told, [&](const std::string& line) { return line.find(place.string() + '/') != line.npos; });
        }
    };
    std::vector<std::thread> starters;
    for (unsigned core = 0; core < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++core)
        starters.emplace_back(start, folder / std::to_string(core));
    for (std::thread& starter : starters) starter.join();
    platform::SetLogSink(outer);
    return found;
}

std::string Differences(const Preferences::Values& found, const Preferences::Values& promised) {
    std::string differences;
    int told = 0;
    for (const auto& [key, value] : promised) {
        const auto there = found.find(key);
        if (there != found.end() && there->second == value) continue;
        if (++told > 4) return differences + "...";
        std::visit([&](const auto& kept) { differences += fmt::format("{} is {}", key, kept); }, value);
        if (there == found.end()) differences += " but missing; ";
        if (there != found.end())
            std::visit([&](const auto& left) { differences += fmt::format(" but {}; ", left); }, there->second);
    }
    return differences;
}

// The rows that a database laid out in `folder` holds, read as a start after the cut reads them.
int RowsIn(const fs::path& folder, const Disk& disk) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : disk) std::ofstream(folder / name, std::ios::binary) << bytes;
    sqlite3* connection = nullptr;
    sqlite3_open((folder / "rows.db").c_str(), &connection);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(connection, "SELECT count(*) FROM rows", -1, &count, nullptr);
    const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(connection);
    return rows;
}

// A commit that synced its WAL is on the disk, whatever else lands; one that did not may be there or not, and a torn
// write of its WAL's last frame leaves it out, as the WAL's checksums do.
TEST(PowerCuts, KeepWhatASyncCoveredAndMayLoseTheRest) {
    const ScratchFolder folder;
    std::optional<PowerCut> cut;
    std::size_t synced = 0, unsynced = 0;
    {
        const RecordedDisk disk(folder / "played");
        fs::create_directories(folder / "played");
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "played/rows.db").c_str(), &connection), SQLITE_OK);
        sqlite3_exec(connection, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; CREATE TABLE rows(a)", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(connection, "INSERT INTO rows VALUES(1)", nullptr, nullptr, nullptr);
        synced = disk.now();
        sqlite3_exec(connection, "PRAGMA synchronous = OFF; INSERT INTO rows VALUES(2)", nullptr, nullptr, nullptr);
        unsynced = disk.now();
        sqlite3_close(connection);
        cut.emplace(disk);
    }
    constexpr std::int64_t kWhole = std::numeric_limits<std::int64_t>::max();
    const auto rowsLeft = [&](std::optional<std::int64_t> others, std::optional<std::int64_t> ofTheLast) {
        const std::size_t last = cut->unsynced().empty() ? 0 : cut->unsynced().back();
        return RowsIn(folder / "cut",
                      cut->Files([&](std::size_t change) { return change == last ? ofTheLast : others; }));
    };
    cut->At(synced);
    EXPECT_TRUE(cut->unsynced().empty());
    EXPECT_EQ(rowsLeft(std::nullopt, std::nullopt), 1);

    cut->At(unsynced);
    ASSERT_FALSE(cut->unsynced().empty());
    EXPECT_GE(cut->unsynced().front(), synced);
    EXPECT_EQ(rowsLeft(std::nullopt, std::nullopt), 1);
    EXPECT_EQ(rowsLeft(kWhole, kWhole), 2);
    EXPECT_EQ(rowsLeft(kWhole, PowerCut::kSector), 1);
}

// The disk is rebuilt as a power cut may leave it at every point of interest of a recorded game, with the unsynced
// changes kept, dropped, reordered and torn, and each rebuilt disk started: none is damaged, and none holds less than
// the last background, quit or start that had finished before the cut.
TEST(PowerCuts, LeaveNoProfileDamagedOrOlderThanItsLastPromise) {
    const ScratchFolder folder;
    const bool soaking = Soaking();
    std::vector<Held> held;
    std::optional<PowerCut> cut;
    {
        RecordedDisk disk(folder / "played");
        held = Play(folder / "played" / kProfile, disk, soaking ? 6 : 2, soaking ? 12 : 3);
        cut.emplace(disk);
    }
    const std::vector<DiskChange>& changes = cut->changes();
    const std::vector<std::string>& files = cut->files();
    const auto isOf = [&](const DiskChange& change, const char* file) { return files[change.file] == file; };
    int checkpoints = 0, restarts = 0;
    for (std::size_t index = 0; index < changes.size(); ++index) {
        const bool written = changes[index].kind == Kind::written;
        checkpoints += written && isOf(changes[index], kProfile) &&
                       (index == 0 || changes[index - 1].kind != Kind::written || !isOf(changes[index - 1], kProfile));
        restarts += written && isOf(changes[index], kLog) && changes[index].offset == 0;
    }
    ASSERT_GE(checkpoints, 4) << "the WAL was seldom checkpointed";
    ASSERT_GE(restarts, 4) << "the WAL seldom began again";
    ASSERT_EQ(std::ranges::count_if(held, [](const Held& state) { return state.promise != nullptr; }),
              1 + 2 * (2 + (soaking ? 6 : 2)));

    std::unordered_map<std::size_t, std::size_t> lastHeld;  // where each state was last held
    for (std::size_t index = 0; index < held.size(); ++index) lastHeld[held[index].fingerprint] = index;
    std::unordered_map<std::size_t, Found> started;  // by the disk's own fingerprint
    // In memory where the system has room for files there, since nothing is learnt from the syncs of the starts.
    const ScratchFolder memory(fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path());
    std::mt19937 random(26);
    int variants = 0, damaged = 0, firstStart = 0, older = 0, unknown = 0;
    std::set<std::size_t> damagedAt, olderAt, unknownAt;
    std::vector<std::string> told;
    const std::set<std::size_t> points = PointsOfInterest(changes, files);
    std::size_t promised = 0;  // the last promise finished before the cut
    for (const std::size_t point : points) {
        cut->At(point);
        for (std::size_t index = promised; index < held.size() && held[index].at <= point; ++index)
            if (held[index].promise != nullptr) promised = index;
        std::set<std::size_t> allowed;  // the promised state, and those of the commits begun before the cut
        for (std::size_t index = promised; index < held.size() && (index == promised || held[index - 1].at < point);
             ++index)
            allowed.insert(held[index].fingerprint);

        const std::vector<std::size_t>& unsynced = cut->unsynced();
        const std::vector<Landing> landings = Landings(*cut, random, soaking ? 64 : 8);
        std::vector<Disk> disks;
        std::vector<std::size_t> fingerprints;
        std::vector<const Disk*> unknownDisks;
        for (const Landing& landing : landings) {
            disks.push_back(cut->Files([&](std::size_t change) -> std::optional<std::int64_t> {
                const std::size_t place = std::ranges::lower_bound(unsynced, change) - unsynced.begin();
                if (landing.torn && landing.torn->first == place) return landing.torn->second;
                if (!landing.kept[place]) return std::nullopt;
                return std::numeric_limits<std::int64_t>::max();
            }));
            std::string whole;
            for (const auto& [name, bytes] : disks.back()) whole += name + '\0' + bytes + '\0';
            fingerprints.push_back(std::hash<std::string>()(whole));
        }
        for (std::size_t variant = 0; variant < disks.size(); ++variant) {
            if (started.try_emplace(fingerprints[variant]).second) unknownDisks.push_back(&disks[variant]);
        }
        const std::vector<Found> news = StartOn(memory / "rebuilt", unknownDisks);
        for (std::size_t variant = 0, fresh = 0; variant < disks.size(); ++variant) {
            if (fresh < news.size() && unknownDisks[fresh] == &disks[variant])
                started[fingerprints[variant]] = news[fresh++];
        }

        for (std::size_t variant = 0; variant < landings.size(); ++variant) {
            ++variants;
            const Landing& landing = landings[variant];
            const Found& found = started[fingerprints[variant]];
            const auto describe = [&] {
                const DiskChange& next = changes[std::min(point, changes.size() - 1)];
                std::string kept;
                for (std::size_t place = 0; place < unsynced.size(); ++place)
                    kept += landing.torn && landing.torn->first == place ? 't' : landing.kept[place] ? '1' : '0';
                return fmt::format("cut before change {} of {} (a {} of {} at {}), of the unsynced {} landed ({})",
                                   point, changes.size(), kKinds[static_cast<int>(next.kind)], files[next.file],
                                   next.offset, landing.kind, kept.empty() ? "-" : kept);
            };
            const Held& promise = held[promised];
            if (!found.damage.empty()) {
                ++damaged;
                damagedAt.insert(point);
                firstStart += point < held[1].at;
                if (damaged <= 3) told.push_back(fmt::format("damaged: {}: {}", describe(), found.damage));
            } else if (const std::size_t state = Fingerprint(found.values); !allowed.contains(state)) {
                const bool before = lastHeld.contains(state) && lastHeld[state] < promised;
                ++(before ? older : unknown);
                (before ? olderAt : unknownAt).insert(point);
                if ((before ? older : unknown) <= 3) {
                    told.push_back(fmt::format("{} {}: {}: {}", before ? "older than" : "never held beside",
                                               promise.promise, describe(), Differences(found.values, promise.values)));
                }
            }
        }
    }
    std::cout << fmt::format(
        "Power cuts at {} points of {} changes ({} checkpoints, {} new starts of the WAL), {} variants, {} disks: {} "
        "damaged at {} points ({} at {} points of the first start), {} older than the last background, quit or start "
        "at {} points, {} in a state that the game never held at {} points\n",
        points.size(), changes.size(), checkpoints, restarts, variants, started.size(), damaged, damagedAt.size(),
        firstStart, std::ranges::count_if(damagedAt, [&](std::size_t point) { return point < held[1].at; }), older,
        olderAt.size(), unknown, unknownAt.size());
    for (const std::string& line : told) ADD_FAILURE() << line;
    EXPECT_EQ(damaged + older + unknown, 0);
}

}  // namespace
