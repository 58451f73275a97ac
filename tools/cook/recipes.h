#pragma once

#include "files.h"

// Each recipe turns the source `name` (a path below `folder`, without extension) into files below `out`.
namespace cook {

// name.svg becomes name/<symbol>.png for each symbol and variant, and the list name.xml.
void CookSheet(const fs::path& folder, const std::string& name, const fs::path& out);
// name.abc becomes name.ogg, a seamless loop at the loudness all tracks share.
void CookMusic(const fs::path& folder, const std::string& name, const fs::path& out);
// name.sox becomes name.wav.
void CookSound(const fs::path& folder, const std::string& name, const fs::path& out);

}  // namespace cook
