#pragma once

#include <string>
#include <string_view>

namespace platform {

// What is wrong with the bytes of a picture or a sound, in words that follow its file's name ("is cut short"), or
// nothing. Each format's own lengths and checksums tell a file that was cut off or damaged on the way, before a
// decoder meets it.
std::string_view PngFault(std::string_view png);
std::string_view WaveFault(std::string_view wave);
std::string_view OggFault(std::string_view ogg);

// "FILE is cut short, so CONSEQUENCE; build or install the game again"
std::string DescribeBrokenAsset(std::string_view file, std::string_view fault, std::string_view consequence);

}  // namespace platform
