/*
 * Cuts a locale tag up as text to get names and a decimal mark, and checks a web address before it
 * goes to the launcher. The tag and the launching come from subclasses through Tag() and Launch().
 * Tag() is asked anew at each call, so nothing here goes stale.
 */
#include "platform/device.h"

#include <algorithm>
#include <map>

#include "platform/log.h"

namespace platform {
namespace {

// Languages and regions share one table without clashing, since the lookup heeds case: "vi" and
// "VN" are separate keys.
std::string EnglishName(const std::string& code) {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"vi", "Vietnamese"}, {"ja", "Japanese"},
        {"VN", "Vietnam"}, {"TH", "Thailand"},   {"JP", "Japan"},
    };
    const auto name = kNames.find(code);
    return name == kNames.end() ? code : name->second;
}

// "vi_VN.UTF-8@variant" is "vi_VN".
std::string WithoutSuffixes(const std::string& tag) { return tag.substr(0, tag.find_first_of(".@")); }

std::string LanguageCode(const std::string& tag) { return tag.substr(0, tag.find_first_of("_.@")); }

}  // namespace

std::string Locale::Language() const { return EnglishName(LanguageCode(Tag())); }

std::string Locale::Region() const {
    // "ja_JP.UTF-8" is cut to "ja_JP", then "JP", and gives "Japan"; a bare "ja" has no region and
    // gives "".
    const std::string tag = WithoutSuffixes(Tag());
    const auto separator = tag.find('_');
    return separator == std::string::npos ? "" : EnglishName(tag.substr(separator + 1));
}

// From a table, since the C library knows only the locales that happen to be installed.
char Locale::DecimalMark() const {
    constexpr std::string_view kWithComma[] = {"cs", "da", "de", "el", "es", "fi", "fr", "hu", "id", "it",
                                               "nb", "nl", "pl", "pt", "ro", "ru", "sv", "tr", "uk", "vi"};
    return std::ranges::count(kWithComma, LanguageCode(Tag())) > 0 ? ',' : '.';
}

void Links::Open(std::string_view url) {
    // Refuses spaces, control characters and bytes beyond ASCII, whether char is signed or not.
    const bool printable = std::ranges::all_of(url, [](char c) { return c > ' ' && c <= '~'; });
    if (printable && url.starts_with("https://")) {
        Launch(std::string(url));
    } else {
        LogError("not an https address: " + std::string(url));
    }
}

}  // namespace platform
