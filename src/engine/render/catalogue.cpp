/*
 * The catalogue is built once from the XML sheets below the pictures folder, and answers by name
 * without decoding a picture. FindPicture is the way into it for lookups, and the descriptions of
 * faults build on that. The font and the search for glyphs it lacks stand apart from the
 * catalogue.
 */
#include "engine/render/catalogue.h"

#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/render/type/font.h"
#include "engine/render/type/rich_text.h"
#include "platform/asset_files.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

PictureInfo ReadPicture(pugi::xml_node entry, const fs::path& folder) {
    // The path starts from the pictures folder itself, even for a sheet in a subfolder.
    PictureInfo info{folder / (std::string(entry.attribute("name").value()) + ".png")};
    info.size = {entry.attribute("width").as_float(), entry.attribute("height").as_float()};
    std::istringstream(entry.attribute("pivot").value()) >> info.pivot.x >> info.pivot.y;
    // The data measures the pivot from the top, and the engine from the bottom: 30 in a height of
    // 100 becomes 70. Without a pivot attribute it is the top left corner.
    info.pivot.y = info.size.y - info.pivot.y;
    // The order in the data is left, top, right, bottom: "4 8 6 2" gives sliceMin (4, 2) and
    // sliceMax (6, 8).
    std::istringstream(entry.attribute("slice").value()) >> info.sliceMin.x >> info.sliceMax.y >> info.sliceMax.x >>
        info.sliceMin.y;
    return info;
}

std::unordered_map<Name, PictureInfo> ReadCatalogue(const fs::path& folder) {
    std::unordered_map<Name, PictureInfo> pictures;
    std::error_code noFolder;
    // If the folder cannot be opened, the error code makes this an empty walk, and the catalogue
    // stays empty.
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(folder, noFolder)) {
        const fs::path& file = item.path();
        if (file.extension() != ".xml") continue;
        pugi::xml_document sheet;
        if (!sheet.load_file(file.c_str()))
            platform::LogError(
                platform::DescribeBrokenAsset(file.string(), "is damaged", "its pictures are not drawn"));
        for (const pugi::xml_node entry : sheet.child("pictures").children("picture")) {
            // Of several entries with one name, the one read last stays.
            pictures[entry.attribute("name").value()] = ReadPicture(entry, folder);
        }
    }
    return pictures;
}

const std::unordered_map<Name, PictureInfo>& Catalogue() {
    // Nothing changes the map after this, so the pointers that FindPicture gives out stay valid.
    static const auto pictures = ReadCatalogue(platform::AssetFolder() / "pictures");
    return pictures;
}

}  // namespace

const PictureInfo* FindPicture(Name name) {
    const auto found = Catalogue().find(name);
    return found != Catalogue().end() ? &found->second : nullptr;
}

std::vector<Name> AllPictures() {
    std::vector<Name> names;
    for (const auto& entry : Catalogue()) names.push_back(entry.first);
    return names;
}

// The file is read again to find the reason: it is missing, or PngFault names what is wrong. If
// PngFault finds nothing, the file is called damaged all the same.
std::string DescribeUndecodable(Name picture) {
    const PictureInfo* info = FindPicture(picture);
    if (info == nullptr) return "there is no picture " + picture.str();
    const std::optional<std::string> bytes = platform::ReadWholeFile(info->file);
    const std::string_view fault = !bytes ? "is missing" : platform::PngFault(*bytes);
    return platform::DescribeBrokenAsset(info->file.string(), fault.empty() ? "is damaged" : fault,
                                         "nothing is drawn in its place");
}

Font& GameFont() {
    static Font font(platform::AssetFolder() / "fonts/Mplus2-Bold.otf");
    return font;
}

std::u32string MissingGlyphs(std::string_view text) {
    std::u32string missing;
    for (const Letter& letter : ParseRichText(text, 1)) {
        // Control characters such as line breaks have no glyph to show and are not counted as
        // missing.
        const bool shown = letter.code < ' ' || GameFont().Has(letter.code);
        if (!shown && missing.find(letter.code) == missing.npos) missing += letter.code;
    }
    return missing;
}

}  // namespace engine
