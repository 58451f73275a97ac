/*
 * Finds the game's resources from the place of the running program, and the profile from the
 * user's environment. It only looks: no folder is made here.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <stdexcept>

namespace platform {
namespace fs = std::filesystem;

fs::path ResourceFolder() {
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    // For /usr/bin/voidlark this is /usr/share/voidlark. If neither place has the resources, the
    // program's own folder is the answer, and RequireResources then names what is missing from it.
    const fs::path installed = programFolder.parent_path() / "share/voidlark";
    return !fs::exists(programFolder / "assets") && fs::exists(installed) ? installed : programFolder;
}

void RequireResources(const fs::path& dataFolder) {
    const fs::path assets = AssetFolder();
    for (const fs::path& path :
         {dataFolder / "settings.xml", assets / "pictures", assets / "sounds", assets / "music"}) {
        if (!fs::exists(path)) {
            throw std::runtime_error("The game is incomplete: " + path.string() +
                                     " is missing. Build or install it again.");
        }
    }
}

fs::path DefaultProfilePath() {
    const fs::path profile = "voidlark/profile.db";
    // An unset, empty or relative XDG_DATA_HOME is passed over in favour of HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data / profile;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / profile;
    throw std::runtime_error(
        "HOME is not set, so there is no place for the profile. Name a file for it with --profile.");
}

}  // namespace platform
