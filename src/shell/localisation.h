#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/process_state.h"

// The texts that the player reads, by key and display language. They come from data/text/Language.xml, or, where that
// cannot be used, from the "key = text" lines of data/text/<language>.txt.
class CustomLocalization {
public:
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kVietnamese = "Vietnamese";
    static constexpr std::string_view kJapanese = "Japanese";
    static constexpr std::string_view DEFAULT_LANGUAGE = kEnglish;

    // Every word is followed by one blank, the last too, so that texts and numbers can be strung together.
    // A key without a text shows itself.
    static std::string Get(std::string_view key);
    static std::string Get(int key) { return Get(std::to_string(key)); }

    static const std::string& language();
    static void SetLanguage(std::string_view name);
    static const std::vector<std::string>& knownLanguages();

    template <class T>
    static const T& ByLanguage(const T& english, const T& vietnamese, const T& japanese) {
        if (language() == kVietnamese) return vietnamese;
        return language() == kJapanese ? japanese : english;
    }

private:
    static void LoadAndSelect();
    static bool Load();
    static bool LoadTable();
    static bool LoadFallback();
    static std::optional<std::string_view> Find(std::string_view key);

    static inline bool localizationHasBeenSet = false;  // the table's file has been read
    static inline std::vector<std::string> mLanguages;
    static inline std::map<std::string, std::vector<std::string>, std::less<>> mDictionary;
    static inline std::map<std::string, std::string, std::less<>> mOldDictionary;  // the fallback, of one language
    static inline int mLanguageIndex = -1;
    static inline std::string mLanguage;
    static inline std::string tableFault;  // "file:line: what", when the table could not be used
    static const engine::ProcessState kState;
};
