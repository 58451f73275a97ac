/*
 * Finds display texts by key and loads them when they are first needed. LoadTable reads
 * Language.xml into mDictionary, and LoadAndSelect looks up the language's column in its KEY row.
 * Where the table cannot be used, LoadFallback fills mOldDictionary from a text file of that one
 * language. An mLanguageIndex of 0 or more selects a table column; -1 sends Find to the fallback.
 * The state is static and shared by all callers, and a change of language replaces it in place.
 */
#include "shell/localisation.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/format.h"
#include "engine/data/content.h"
#include "engine/data/parse.h"
#include "engine/data/xml_reader.h"
#include "engine/scene/world.h"
#include "engine/services.h"

using namespace engine;

// This lists the class's whole changeable state; a new static field belongs here too.
const ProcessState CustomLocalization::kState{localizationHasBeenSet, mLanguages, mDictionary, mOldDictionary,
                                              mLanguageIndex,         mLanguage,  tableFault};

namespace {

constexpr std::string_view kLanguagePref = "Language";
constexpr std::string_view kTable = "Language.xml";
constexpr std::string_view kHeaderKey = "KEY";

std::optional<std::string> ReadTextAsset(std::string_view file) {
    return World::Current().content().ReadFile(Format("text/{}", file));
}

std::optional<std::string> KeyOf(const XmlNode& row) {
    const auto key = row.attributes.find("key");
    return key != row.attributes.end() ? std::optional(key->second) : std::nullopt;
}

// A cell's position is its language: the key is an attribute and takes up no cell, so cell 0 of a
// row belongs to cell 0 of the header.
std::vector<std::string> CellsOf(const XmlNode& row) {
    std::vector<std::string> cells;
    for (const XmlNode& cell : row.children) cells.push_back(cell.innerXml);
    return cells;
}

// Turns a backslash followed by the letter n, as written in the data, into one real line break.
std::string WithLineBreaks(std::string text) {
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

// Takes the next line off `rest`, past any control characters before it.
std::string_view NextLine(std::string_view& rest) {
    while (!rest.empty() && static_cast<unsigned char>(rest.front()) < ' ') rest.remove_prefix(1);
    // Without a further line break, find_first_of gives npos and substr takes all that is left, so
    // a last line needs no line end.
    const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
    // The line break stays at the front of the rest; the next call drops it as a control
    // character. CRLF and blank lines therefore need no case of their own.
    rest.remove_prefix(line.size());
    return line;
}

}  // namespace

std::string CustomLocalization::Get(std::string_view key) {
    // The flag is also false while the fallback is in use. SetLanguage then returns at once,
    // because LoadFallback has saved the very name that is in force.
    if (!localizationHasBeenSet) SetLanguage(Prefs().GetString(kLanguagePref, DEFAULT_LANGUAGE));

    std::optional<std::string_view> text = Find(key);
    // A key without a text of its own gets a second try with a suffix: "12" is looked up as "12
    // Mobile" before the key itself is shown.
    if (!text) text = Find(std::string(key) + " Mobile");
    if (!text) platform::LogError("there is no text for the key " + std::string(key));

    std::string folded;
    for (std::string_view word : Words(text.value_or(key))) folded.append(word).push_back(' ');
    // The breaks are put in after the folding, which therefore cannot touch them.
    return WithLineBreaks(std::move(folded));
}

// The view points into the dictionaries and holds until the next load replaces them.
std::optional<std::string_view> CustomLocalization::Find(std::string_view key) {
    if (const auto row = mDictionary.find(key); mLanguageIndex >= 0 && row != mDictionary.end()) {
        // A row too short for the column gives no text: with column 2 and two cells, the result is
        // nullopt and the fallback is not asked.
        if (mLanguageIndex < std::ssize(row->second)) return row->second[mLanguageIndex];
    } else if (const auto line = mOldDictionary.find(key); line != mOldDictionary.end()) {
        return line->second;
    }
    return std::nullopt;
}

// Loads only while no language has been chosen. The saved preference comes first, then the table's
// first language, then the default. The reference is to the static name, so a later SetLanguage
// changes what it reads.
const std::string& CustomLocalization::language() {
    if (mLanguage.empty()) {
        const std::vector<std::string>& known = knownLanguages();
        const bool noFirst = known.empty() || known.front().empty();
        mLanguage = Prefs().GetString(kLanguagePref, noFirst ? DEFAULT_LANGUAGE : known.front());
        LoadAndSelect();
    }
    return mLanguage;
}

void CustomLocalization::SetLanguage(std::string_view name) {
    // Choosing the current language again is free, which Get relies on.
    if (name.empty() || name == mLanguage) return;
    mLanguage = name;
    LoadAndSelect();
}

// Reads the table without selecting a language. If the read fails, the list stays as it was.
const std::vector<std::string>& CustomLocalization::knownLanguages() {
    if (!localizationHasBeenSet) LoadTable();
    return mLanguages;
}

// An unknown name selects no column but keeps the table, so that the player can still choose a known one.
void CustomLocalization::LoadAndSelect() {
    if (mDictionary.empty() && !Load()) return;

    // Cleared first, so that a name missing from the header cannot keep the previous language's
    // column.
    mLanguageIndex = -1;
    if (const auto header = mDictionary.find(kHeaderKey); header != mDictionary.end()) {
        const auto column = std::ranges::find(header->second, mLanguage);
        if (column != header->second.end()) {
            // Find turns to the fallback for keys the table lacks; lines left there would mix in
            // another language.
            mOldDictionary.clear();
            mLanguageIndex = static_cast<int>(column - header->second.begin());
            Prefs().SetString(kLanguagePref, mLanguage);
            return;
        }
    }
    if (mLanguage.empty()) Prefs().DeleteKey(kLanguagePref);
}

// Without the table or a file of the language, every label would show its key: the game cannot go on so.
bool CustomLocalization::Load() {
    // A table that has failed once is not read again, so a later change of language goes straight
    // to that language's file.
    if ((!localizationHasBeenSet && LoadTable()) || LoadFallback()) return true;
    // Texts from an earlier fallback are enough to go on with: the result is then false, and
    // LoadAndSelect leaves them in place.
    if (mOldDictionary.empty()) throw Unplayable(tableFault);
    return false;
}

bool CustomLocalization::LoadTable() {
    // Set before the read, so that a broken table is not read again on each Get.
    localizationHasBeenSet = true;
    const auto fault = [](int line, std::string_view what) {
        tableFault = Location{Format("data/text/{}", kTable), line}.Describe(what);
        return false;
    };
    const std::optional<std::string> text = ReadTextAsset(kTable);
    if (!text) return fault(1, "the file cannot be read");
    XmlReadFault unreadable;
    const auto nodes = ReadXml(*text, &unreadable);
    if (!nodes) return fault(unreadable.line, unreadable.what);
    if (nodes->size() < 2) return fault(1, "the table needs a declaration and one root element");
    const std::vector<XmlNode>& rows = (*nodes)[1].children;
    if (rows.size() < 2) return fault(1, "the table needs a header row and one row of texts");
    if (const XmlNode& header = rows.front(); !header.comment) {
        if (KeyOf(header) != kHeaderKey) return fault(1, "the first row must be the header, KEY");
        mLanguages = CellsOf(header);
    }

    // The old rows go only once the new file has passed the checks above.
    mDictionary.clear();
    // The header is stored like the other rows, under KEY, where LoadAndSelect looks for it.
    for (const XmlNode& row : rows) {
        if (row.comment) continue;
        const std::optional<std::string> key = KeyOf(row);
        // Of two rows with one key the first stays; the later one is logged and dropped.
        if (!key || !mDictionary.emplace(*key, CellsOf(row)).second) platform::LogWarning("Node: " + row.outerXml);
    }
    return true;
}

bool CustomLocalization::LoadFallback() {
    // The name comes from the profile, and must not lead out of the text folder.
    if (mLanguage.empty() || mLanguage.find('/') != std::string::npos) return false;
    const std::optional<std::string> file = ReadTextAsset(mLanguage + ".txt");
    if (!file) return false;

    mOldDictionary.clear();
    for (std::string_view rest = *file; !rest.empty();) {
        const std::string_view line = NextLine(rest);
        // The first equals sign divides the line, so a text may contain more: "a = b = c" gives
        // the key "a" and the text "b = c".
        const std::size_t equals = line.find('=');
        if (line.starts_with("//") || equals == std::string_view::npos) continue;
        const std::string key(Trim(line.substr(0, equals)));
        const std::string value(Trim(line.substr(equals + 1)));
        // Unlike in the table, the last of several lines with one key wins.
        if (!key.empty() && !value.empty()) mOldDictionary[key] = WithLineBreaks(value);
    }
    Prefs().SetString(kLanguagePref, mLanguage);
    // Lets the next change of language try the table again before any fallback file.
    localizationHasBeenSet = false;
    mLanguageIndex = -1;
    mLanguages = {mLanguage};
    return true;
}
