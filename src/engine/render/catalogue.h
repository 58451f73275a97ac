#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/name.h"

namespace engine {

class Font;

// What is known of a picture without decoding it, in canvas pixels with y up.
struct PictureInfo {
    std::filesystem::path file;
    Vec2 size{0};
    Vec2 pivot{0};     // from the bottom left
    Vec2 sliceMin{0};  // the nine-slice borders: left and bottom
    Vec2 sliceMax{0};  // right and top
};

// Null for an unknown name. The asset folder's catalogue is read at the first call.
const PictureInfo* FindPicture(Name name);
inline bool PictureExists(Name name) { return FindPicture(name) != nullptr; }
// Every name in the catalogue, in no order.
std::vector<Name> AllPictures();
// Why a picture could not be decoded, in a line that names its file.
std::string DescribeUndecodable(Name picture);

Font& GameFont();
// The characters of a rich text that the font cannot show, each once.
std::u32string MissingGlyphs(std::string_view text);

}  // namespace engine
