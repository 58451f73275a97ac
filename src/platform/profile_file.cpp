#include "platform/profile_file.h"

#include <fmt/core.h>

#include <chrono>
#include <stdexcept>

#include "platform/log.h"
#include "platform/profile/checkpoints.h"
#include "platform/profile/connection.h"
#include "platform/profile/faults.h"
#include "platform/profile/set_aside.h"

namespace platform {
namespace fs = std::filesystem;
using profile::Checkpoints;
using profile::Connection;
using profile::Damaged;
using profile::Failure;
using profile::Outcome;

namespace {

// A commit that leaves the WAL this many pages long asks for a checkpoint.
constexpr int kWalPages = 16;
// Commits put off for longer are told to the player: a kill would lose the frames since.
constexpr std::chrono::seconds kLongestPutOff{1};
// A flush that finds the new file of a renewal damaged too gives up after so many.
constexpr int kFlushAttempts = 3;

}  // namespace

ProfileFile::ProfileFile(fs::path path) : path_(fs::absolute(path)) {
    try {
        if (std::error_code error; !fs::create_directories(path_.parent_path(), error) && error)
            profile::FailToMakeFolder(path_.parent_path(), error);
        const profile::JournalsFound found(path_);
        try {
            Open(true);
        } catch (const Damaged& damage) {
            // Held until the new file is, so that another copy that waited for it finds the new one taken.
            std::unique_ptr<Connection> damaged = LetGo();
            found.RemoveTheOthers();
            damage_ = damage.what();
            const profile::SetAside aside = SetDamagedAside(*damaged, nameAside_);
            if (damaged->IsAtItsPath()) damaged.reset();  // a file made after the damaged one had gone
            begunAnew_ = true;
            LogWarning(fmt::format("The profile {} is damaged ({}). It was moved to {}, and a new one begun.",
                                   path_.string(), damage_, aside.Listed()));
            Open(false);
        }
    } catch (const Failure& failure) {
        throw std::runtime_error(fmt::format("cannot open the profile {}: {}. {}", path_.string(), failure.what(),
                                             profile::StartAdvice(failure.fault)));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("cannot open the profile {}: {}", path_.string(), error.what()));
    }
}

ProfileFile::~ProfileFile() {
    if (renewal_ != Renewal::none && Renew(true) && Store(changed_, values(), true)) putOff_ = {};
    if (connection_ && !putOff_.keys.empty() && Store(putOff_.keys, putOff_.values, true)) {
        if (putOff_.told) Tell(SaveFault::none, checkpointFault_);
        putOff_ = {};
    }
    if (checkpoints_) {
        // The WAL is left empty, so that closing the connection has nothing to copy and no sync to make here.
        checkpoints_->Whole(false);
        connection_->OnWalGrown(0, {});
        checkpoints_.reset();
    }
    connection_.reset();
    if (renewal_ != Renewal::none) {
        // The damaged file, with its WAL, holds what was saved until the damage was found.
        const std::string saved = changed_.empty()
                                      ? "all of the progress"
                                      : "the progress until the damage was found (what changed since is lost)";
        if (renewal_ == Renewal::open) {
            LogWarning(
                fmt::format("No new profile could be made at {}: {} lies in {}, which was found damaged ({}). "
                            "Keep that file, from which it can be recovered.",
                            path_.string(), saved, movedAside_->string(), damage_));
        } else {
            LogWarning(
                fmt::format("The profile {} was found damaged ({}) and could not be moved aside: {} lies in it, "
                            "and the next start moves it aside. Keep that file, from which it can be recovered.",
                            path_.string(), damage_, saved));
        }
        return;
    }
    if (fault_ == SaveFault::none && putOff_.keys.empty()) return;
    LogWarning(fmt::format("The progress since the last save is lost: {} could not take it.", path_.string()));
}

// The first opening finishes a move aside that was cut short, once the lock keeps other copies out: where it is a move
// of this very file, the file is damaged as its mark says.
void ProfileFile::Open(bool finishMoves) {
    std::error_code unknown;
    const bool wasThere = fs::exists(fs::symlink_status(path_, unknown));
    auto connection = std::make_unique<Connection>(path_);
    Values stored;
    try {
        if (const std::optional<profile::CutMove> cut = finishMoves ? profile::UnfinishedMove(path_) : std::nullopt) {
            if (!cut->done) {
                nameAside_ = cut->name;
                throw Damaged(cut->damage);
            }
            if (!wasThere) {
                // The start that moved it was cut short before it began the new file.
                begunAnew_ = true;
                movedAside_ = cut->name;
                LogWarning(fmt::format("The profile {} is damaged ({}). It was moved to {}, and a new one begun.",
                                       path_.string(), cut->damage, cut->name.string()));
            }
        }
        stored = connection->Load();
    } catch (const Damaged&) {
        connection_ = std::move(connection);  // for the move aside, which keeps it held until it is moved
        throw;
    }
    Adopt(std::move(connection));
    for (auto& [key, value] : stored) Set(key, std::move(value));
    changed_.clear();
}

void ProfileFile::Adopt(std::unique_ptr<Connection> connection) {
    connection_ = std::move(connection);
    checkpoints_ = std::make_unique<Checkpoints>(*connection_);
    connection_->OnWalGrown(kWalPages, [checkpoints = checkpoints_.get()] { checkpoints->Nudge(); });
}

// Ends the checkpoints, waiting for one under way, and closes the connection, which stays held.
std::unique_ptr<Connection> ProfileFile::LetGo() {
    if (connection_) connection_->OnWalGrown(0, {});
    checkpoints_.reset();
    if (connection_) connection_->Close();
    return std::move(connection_);
}

void ProfileFile::Commit() {
    HearFromTheCheckpoints();
    if (!Renew(false) || changed_.empty()) return;
    try {
        switch (connection_->TryStore(changed_, values())) {
            case Connection::Turn::stored: break;
            case Connection::Turn::checkpoint:
                return PutOff(SaveFault::waiting, "the disk has not finished a checkpoint's sync for over a second");
            case Connection::Turn::walNotBegunAgain:
                // The checkpoint that took the whole WAL could not begin it again, and the next one tries. A failure of
                // its own is told already; what else keeps it back is another program's write.
                checkpoints_->Nudge();
                return PutOff(SaveFault::inUse, "another program has held it for over a second");
        }
    } catch (const Damaged& damage) {
        FoundDamaged(damage.what());
        Renew(false);
        return;
    } catch (const Failure& failure) {
        // Another program's write, which a tool may make at any moment, holds the file for a while: such a commit waits
        // for the next frame as one that a checkpoint puts off, and is told only if that lasts.
        if (failure.fault == SaveFault::inUse) return PutOff(failure.fault, failure.what());
        // A WAL that could not grow is copied into the file at once, so that the next try may find it begun again in
        // the room that it has.
        checkpoints_->Nudge();
        return Fail(failure.fault, failure.what());
    } catch (const std::runtime_error& error) {
        return Fail(SaveFault::diskError, error.what());
    }
    changed_.clear();
    putOff_ = {};
    Tell(SaveFault::none, checkpointFault_);
}

// What this commit had to store waits for the next, which stores it with what has changed since; a kill meanwhile
// loses the frames since the first commit that was put off. Once that is more than kLongestPutOff ago, the player is
// told, as `fault`, unless something else is told already.
void ProfileFile::PutOff(SaveFault fault, std::string_view why) {
    for (const std::string& key : changed_) {
        putOff_.keys.insert(key);
        if (const auto value = values().find(key); value != values().end()) {
            putOff_.values.insert_or_assign(key, value->second);
        } else {
            putOff_.values.erase(key);
        }
    }
    const auto now = std::chrono::steady_clock::now();
    if (!putOff_.since) putOff_.since = now;
    if (now - *putOff_.since > kLongestPutOff && saveFault() == SaveFault::none) {
        Tell(fault, checkpointFault_, why);
        putOff_.told = true;
    }
}

// Stores the keys, waiting for a checkpoint under way; false if that fails, which it tells. Where it found no room and
// `makeRoom` is set, as at the background and the quit, the whole WAL is first copied into the file, which empties it,
// and the store tried once more.
bool ProfileFile::Store(const std::set<std::string>& keys, const Values& values, bool makeRoom) {
    try {
        connection_->Store(keys, values);
        return true;
    } catch (const Damaged& damage) {
        FoundDamaged(damage.what());
    } catch (const Failure& failure) {
        if (makeRoom && (failure.fault == SaveFault::diskFull || failure.fault == SaveFault::sizeLimit)) {
            HearAndRetry(checkpoints_->Whole());
            return Store(keys, values, false);
        }
        Fail(failure.fault, failure.what());
    } catch (const std::runtime_error& error) {
        Fail(SaveFault::diskError, error.what());
    }
    return false;
}

// The commits find the pages that they change in memory, so damage to the others is met at no commit, but would be at
// the next start, which would then begin anew. Looked for at the background and the quit, it is renewed from what the
// game holds.
void ProfileFile::Check() {
    const Outcome checked = checkpoints_->Check();
    if (checked.result == SQLITE_OK) return;
    if (const std::optional<std::string> failed = HearAndRetry(checked))
        LogWarning(fmt::format("Cannot check the profile {}: {}", path_.string(), *failed));
}

// Moves the damaged file aside as it was found, to the name taken for it, or else to one that it takes, which is kept
// until the move is done, so that a move that is refused goes to the same name next time.
profile::SetAside ProfileFile::SetDamagedAside(const Connection& damaged, std::optional<fs::path>& to) {
    if (!damaged.IsAtItsPath()) throw Failure(SaveFault::inUse, "another program replaced it while the game read it");
    if (!to) to = profile::TakeNameAside(path_, damage_);
    const profile::SetAside aside = profile::MoveAside(path_, *to, damage_);
    to.reset();
    movedAside_ = aside.name;
    return aside;
}

// Takes a renewal as far as it can, and says whether there is a file to commit to. Only `mayWait` lets it wait for a
// checkpoint under way, or for the new file to be made. Whatever the game holds is all that is left of the player's
// progress, so all of it goes into the new file.
bool ProfileFile::Renew(bool mayWait) {
    switch (renewal_) {
        case Renewal::none: return connection_ != nullptr;
        case Renewal::letGo:
            if (!mayWait && checkpoints_ && !checkpoints_->TryStop()) return false;
            damaged_ = LetGo();
            renewal_ = Renewal::moveAside;
            [[fallthrough]];
        case Renewal::moveAside:
            try {
                const profile::SetAside aside = SetDamagedAside(*damaged_, nameAside_);
                LogWarning(fmt::format(
                    "The profile {} was found damaged ({}). It was moved to {}, and all of the progress goes "
                    "into a new one.",
                    path_.string(), damage_, aside.Listed()));
            } catch (const Failure& failure) {
                Fail(failure.fault, failure.what());
                return false;
            }
            renewal_ = Renewal::open;
            [[fallthrough]];
        case Renewal::open:
            // Making the file syncs it, on a thread of its own.
            if (!opening_.valid()) {
                opening_ = std::async(std::launch::async, [path = path_] {
                    auto connection = std::make_unique<Connection>(path);
                    connection->Load();
                    return connection;
                });
            }
            if (!mayWait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
            try {
                Adopt(opening_.get());
            } catch (const Failure& failure) {
                Fail(failure.fault, failure.what());
                return false;
            } catch (const std::runtime_error& error) {
                Fail(SaveFault::diskError, error.what());
                return false;
            }
            damaged_.reset();
            renewal_ = Renewal::none;
            ++renewals_;
            for (const auto& entry : values()) changed_.insert(entry.first);
            Tell(SaveFault::none, SaveFault::none);  // a new file, which took a write
            return true;
    }
    return false;
}

void ProfileFile::HearFromTheCheckpoints() {
    if (!checkpoints_) return;
    if (const std::optional<Outcome> news = checkpoints_->TakeNews()) HearAndRetry(*news);
}

// A checkpoint that fails leaves what was committed in the WAL, where the next start finds it; but the WAL then
// grows, and the disk may be about to fail the commits too. It is asked for again, a second after it failed (see
// Checkpoints), until one works. Another program that keeps a checkpoint from its work is no fault: the commits go
// on, or are put off until it lets go. Gives the failure's words, where it told one.
std::optional<std::string> ProfileFile::HearAndRetry(const Outcome& outcome) {
    if (outcome.walKeptByAnother && !toldWalKept_) {
        toldWalKept_ = true;
        LogWarning(fmt::format(
            "Another program that has the profile {} open keeps its WAL from being emptied: what is saved is "
            "synced in the WAL instead, and the WAL grows until that program lets go of it.",
            path_.string()));
    }
    if (outcome.result == SQLITE_OK) {
        Tell(fault_, SaveFault::none);
        return std::nullopt;
    }
    if (outcome.busy()) return std::nullopt;
    try {
        outcome.Throw();
    } catch (const Damaged& damage) {
        FoundDamaged(damage.what());
    } catch (const Failure& failure) {
        checkpoints_->Nudge();
        Tell(fault_, failure.fault, failure.what());
        return failure.what();
    }
    return std::nullopt;
}

void ProfileFile::FoundDamaged(std::string_view why) {
    renewal_ = Renewal::letGo;
    damage_ = why;
}

void ProfileFile::Fail(SaveFault fault, std::string_view why) {
    Tell(fault, checkpointFault_, why);
    putOff_.told = false;  // what a store that failed had to store is no longer all put off
}

void ProfileFile::Tell(SaveFault commits, SaveFault checkpoints, std::string_view why) {
    const SaveFault before = saveFault();
    fault_ = commits;
    checkpointFault_ = checkpoints;
    if (before == SaveFault::none && saveFault() != SaveFault::none) {
        LogWarning(
            fmt::format("Cannot save progress to {}: {}. The game keeps it, and tries again.", path_.string(), why));
    } else if (before != SaveFault::none && saveFault() == SaveFault::none) {
        LogWarning(fmt::format("Progress is saved to {} again.", path_.string()));
    }
}

// Waits for what a commit would put off, and for a renewal, whose new file is then copied whole and synced too.
void ProfileFile::Flush() {
    for (int attempt = 0; attempt < kFlushAttempts; ++attempt) {
        HearFromTheCheckpoints();
        if (!Renew(true)) return;
        if (!changed_.empty()) {
            if (!Store(changed_, values(), true)) {
                if (renewal_ != Renewal::none) continue;
                return;
            }
            changed_.clear();
            putOff_ = {};
            Tell(SaveFault::none, checkpointFault_);
        }
        if (const std::optional<std::string> failed = HearAndRetry(checkpoints_->Whole())) {
            LogWarning(fmt::format("Cannot flush the profile {} to disk: {}", path_.string(), *failed));
        }
        if (renewal_ == Renewal::none) Check();
        if (renewal_ == Renewal::none) return;
    }
}

}  // namespace platform
