/*
 * Feeds odd and malformed input to the clock, locale, link and configuration services, and checks
 * that it yields a fallback or is ignored. The first three are simulated; the configuration is
 * read from a real file.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/desktop/system.h"
#include "platform/log.h"
#include "platform/simulated.h"
#include "support/scratch_folder.h"

namespace platform {
namespace {

TEST(Stamps, ElapsedTimeIsSignedAndUnreadableStampsCountAsNone) {
    SimulatedClock clock;
    clock.Set(*ParseStamp("2028-03-01T00:00:10"));
    // 29 February makes the first span two days and ten seconds, 172810. A stamp ahead of the
    // clock gives a negative span, and one some 2000 years back is cut to INT_MAX. A day that does
    // not exist, a trailing Z or a blank for the T makes a stamp unreadable.
    const std::pair<const char*, int> cases[] = {
        {"2028-02-28T00:00:00", 2 * 86400 + 10},  // a leap year
        {"2028-03-01T00:01:10", -60},
        {"0001-01-01T00:00:00", INT_MAX},
        {"", 0},
        {"yesterday", 0},
        {"2028-02-30T00:00:00", 0},
        {"2028-02-28T00:00:00Z", 0},
        {"2028-02-28 00:00:00", 0},
    };
    for (const auto& [stamp, seconds] : cases) EXPECT_EQ(clock.SecondsSince(stamp), seconds) << stamp;
    EXPECT_EQ(clock.DayOfMonth(), 1);
}

TEST(Locales, AreToldByTheirEnglishNames) {
    // The encoding after the dot and the modifier after the @ are ignored; an unknown language
    // code comes back as it is.
    const std::array<std::string, 3> cases[] = {
        {"vi_VN.UTF-8", "Vietnamese", "Vietnam"},
        {"en_TH@custom", "English", "Thailand"},
        {"ja", "Japanese", ""},
        {"C.UTF-8", "C", ""},
        {"", "", ""},
    };
    for (const auto& [tag, language, region] : cases) {
        SimulatedLocale locale;
        locale.tag = tag;
        EXPECT_EQ(locale.Language(), language);
        EXPECT_EQ(locale.Region(), region);
    }
}

TEST(Links, OnlyPlainHttpsAddressesReachTheOpener) {
    SimulatedLinks links;
    for (const char* url : {"http://a.example", "file:///etc/passwd", "--help", "https://a.example/ b", "https://a\n",
                            "https://a.example/?id=1"}) {
        links.Open(url);
    }
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://a.example/?id=1"});
}

TEST(RemoteConfiguration, MalformedLinesCostOnlyThemselves) {
    const ScratchFolder folder;
    // The version line follows the bad ones and ends in \r\n, yet must still read as 12.
    folder.Write("remote.conf", "# note\n\xff\xfe\nhuge = 99999999999\nodd = 3 apples\nversion=12\r\n=\n");
    const ConfigFile config(folder / "remote.conf");
    EXPECT_EQ(config.GetInt("version"), 12);
    EXPECT_EQ(config.GetInt("huge"), 0);
    EXPECT_EQ(config.GetInt("odd"), 0);
    EXPECT_EQ(ConfigFile(folder / "absent.conf").GetInt("version"), 0);
}

}  // namespace
}  // namespace platform
