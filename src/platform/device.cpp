#include "platform/device.h"

#include <algorithm>
#include <map>

#include "platform/log.h"

namespace platform {
namespace {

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

}  // namespace

std::string Locale::Language() const {
    const std::string tag = WithoutSuffixes(Tag());
    return EnglishName(tag.substr(0, tag.find('_')));
}

std::string Locale::Region() const {
    const std::string tag = WithoutSuffixes(Tag());
    const auto separator = tag.find('_');
    return separator == std::string::npos ? "" : EnglishName(tag.substr(separator + 1));
}

void Links::Open(std::string_view url) {
    const bool printable = std::ranges::all_of(url, [](char c) { return c > ' ' && c <= '~'; });
    if (printable && url.starts_with("https://")) {
        Launch(std::string(url));
    } else {
        LogError("not an https address: " + std::string(url));
    }
}

}  // namespace platform
