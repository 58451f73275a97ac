#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/preferences.h"

// The profile's file is an SQLite database in WAL mode. The files of this folder use SQLite's own words for its
// things: the WAL is the log beside the file that takes the commits, and a checkpoint copies them into the file.
namespace platform::profile {

// A write that the disk or the system refused: the file itself may well be sound.
struct Failure : std::runtime_error {
    Failure(SaveFault fault, const std::string& why) : std::runtime_error(why), fault(fault) {}
    SaveFault fault;
};

// The file holds damage, or is no profile of ours: it is set aside, never written.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a result of SQLite's, or an error of the system's, means to the player.
SaveFault FaultOf(int result, int systemError);
std::string_view Reason(SaveFault fault);
// What the player can do about a start that failed so.
std::string_view StartAdvice(SaveFault fault);
// SQLite, refused a journal beside the file, tries it once more for reading only, and reports what that came to: that
// there is none. Then the error is what keeps the folder or the journals from change.
int WhyNotOpened(const std::filesystem::path& file, int reported);
// The system's EPERM is a file system's refusal only where the entry or its folder is marked immutable or append-only;
// elsewhere, as in a shared folder whose files another user made, it is a permission like any other.
SaveFault FaultOfChanging(const std::filesystem::path& entry, int systemError);

// Why the folder of the profile could not be made, or the file opened, in the player's terms.
[[noreturn]] void FailToMakeFolder(const std::filesystem::path& folder, std::error_code made);
[[noreturn]] void FailToOpen(const std::filesystem::path& path, int error);

}  // namespace platform::profile
