#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <set>

#include "platform/preferences.h"

namespace platform {
namespace profile {
class Checkpoints;
class Connection;
struct Outcome;
struct SetAside;
}  // namespace profile

// Preferences kept in an SQLite file, which this process holds for itself. Reads come from memory. The parts that it
// is made of lie in profile/.
class ProfileFile final : public Preferences {
public:
    // A file that is damaged, or is no profile, is moved aside and a new one begun. Throws std::runtime_error, with
    // what the player can do about it, and leaves the file alone, if it cannot be written or another copy holds it.
    explicit ProfileFile(std::filesystem::path path);
    // Stores what was put off, and copies the whole WAL into the file.
    ~ProfileFile() override;

    // Never waits for the disk. A commit that finds a checkpoint under way, or another program's write, is put off
    // until the next call, and told as a fault (waiting, inUse) only once that has lasted more than a second. A write
    // that fails keeps the changes in memory, and the next call tries them again. A file found damaged is moved aside,
    // and all that the game holds goes into a new one.
    void Commit() override;
    void Flush() override;

    SaveFault saveFault() const override { return fault_ != SaveFault::none ? fault_ : checkpointFault_; }
    bool committed() const override {
        return fault_ == SaveFault::none && renewal_ == Renewal::none && putOff_.keys.empty();
    }
    bool begunAnew() const override { return begunAnew_; }
    int renewals() const override { return renewals_; }

    // Where the last damaged file went, if there was one.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // Whether the changes of a commit wait for the next one, since a checkpoint or another program had the file.
    bool putOff() const { return !putOff_.keys.empty(); }

private:
    // How far a renewal of the file has come: each step is taken again until it works.
    enum class Renewal { none, letGo, moveAside, open };

    void OnChanged(std::string_view key) override { changed_.emplace(key); }
    void Open(bool finishMoves);
    void Adopt(std::unique_ptr<profile::Connection> connection);
    std::unique_ptr<profile::Connection> LetGo();
    void PutOff(SaveFault fault, std::string_view why);
    bool Store(const std::set<std::string>& keys, const Values& values, bool makeRoom = false);
    // Reads the whole file for damage, and renews it where there is some.
    void Check();
    // Asks for a renewal, which the next commits make.
    void FoundDamaged(std::string_view why);
    profile::SetAside SetDamagedAside(const profile::Connection& damaged, std::optional<std::filesystem::path>& to);
    bool Renew(bool mayWait);
    void Fail(SaveFault fault, std::string_view why);
    void HearFromTheCheckpoints();
    std::optional<std::string> HearAndRetry(const profile::Outcome& outcome);
    // Sets what keeps the commits and the checkpoints from their work, and logs when saving stops or works again.
    void Tell(SaveFault commits, SaveFault checkpoints, std::string_view why = {});

    std::filesystem::path path_;
    std::unique_ptr<profile::Connection> connection_;  // none while a renewal has no new file yet
    std::unique_ptr<profile::Checkpoints> checkpoints_;
    std::set<std::string> changed_;
    // The keys of the commits that were put off, with their values as the last of them had them, and since when they
    // wait. Every key here is in changed_ too, so that each store of changed_ takes them with it, and clears this;
    // what is left here at the quit, a whole frame's values, is stored by itself.
    struct {
        std::set<std::string> keys;
        Values values;
        std::optional<std::chrono::steady_clock::time_point> since;
        bool told = false;  // fault_ tells that they wait, and nothing else
    } putOff_;
    Renewal renewal_ = Renewal::none;
    std::string damage_;                              // what the file set aside was found to hold
    std::unique_ptr<profile::Connection> damaged_;    // held until the new file is
    std::optional<std::filesystem::path> nameAside_;  // taken for it, until its move is done; or by an earlier copy
    std::future<std::unique_ptr<profile::Connection>> opening_;  // the new file, made beside the frames
    std::optional<std::filesystem::path> movedAside_;
    SaveFault fault_ = SaveFault::none;            // of the commits
    SaveFault checkpointFault_ = SaveFault::none;  // of the checkpoints, which another thread runs
    bool begunAnew_ = false;
    bool toldWalKept_ = false;  // that another program keeps the WAL from being emptied, which the log says once
    int renewals_ = 0;
};

}  // namespace platform
