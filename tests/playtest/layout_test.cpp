#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/format.h"
#include "engine/render/text.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "playtest/layout.h"
#include "support/game_test.h"
#include "support/scratch_folder.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Layout : public GameTest {};

// Each screen adds one fault, on its third line, to texts that are laid out well.
TEST_F(Layout, NamesTheLineThatPlacesEachFaultyText) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {R"(<use template="label" text="A very long caption that cannot shrink enough to fit" size="40 20"/>)",
         ":3: ", "\"A very long caption that cannot shrink enough to fit\" leaves its box"},
        {R"(<use template="label" text="Far out" pos="360 0"/>)", ":3: ", "\"Far out\" runs into the canvas's edge"},
        {R"(<use template="label" text="Level  1-1" pos="0 300"/>)", ":3: ", "\"Level  1-1\" has two blanks in a row"},
        {R"(<use template="label" text="Above" pos="0 -190"/>)", ":3: ", "\"Above\" overlaps \"Below\", of "},
        {R"(<use template="image" picture="ui/frames/badge" pos="0 -200" size="60"/>)",
         ":1: ", "\"Below\" is covered by"},
    };
    for (const auto& [fault, line, message] : cases) {
        LoadObjects(R"(<object sort="ui"><Canvas/><use template="label" text="Below" pos="0 -200"/>
            <use template="button" text="Fine" pos="0 400"/>
            )" + fault +
                    "</object>");
        Play("layout");
        EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr(line), HasSubstr(message)))) << fault;
        errors.clear();
    }
}

TEST_F(Layout, LetsDeclaredOverlaysAndWhatLiesBehindAPopup) {
    LoadObjects(R"(<object sort="ui"><Canvas/>
        <use template="label" text="Below" pos="0 -200"/>
        <object pos="0 -200" size="60"><Overlay/><use template="image" picture="ui/frames/badge"/></object>
        <use template="label" text="Under the popup" pos="0 200"/>
        <use template="popup" active="true"><use template="label" text="Over the window" pos="0 200"/></use>
        <use template="label" text="Hidden" pos="0 500"/>
        <use template="image" picture="ui/frames/window" pos="0 500" size="400 200"/></object>)");
    Play("layout");
}

TEST_F(Layout, ReportsAFaultOnceWhateverItsFigures) {
    LoadObjects(R"(<object sort="ui"><Canvas/>
        <use template="label" name="Clock" text="00:59" pos="360 0"/></object>)");
    Play("layout");
    Find("Clock").Get<engine::Text>().SetText("00:58");
    Play("layout");
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();
}

// The faults that the whole tour finds in a copy of the game's data, with `from` in `file` replaced by `to`, and the
// line on which the change stands.
struct Broken {
    std::vector<std::string> faults;
    std::string line;  // "data/FILE:LINE: "
};

Broken TourWithDataChanged(const std::string& file, const std::string& from, const std::string& to) {
    const ScratchFolder data;
    std::filesystem::copy(platform::DataFolder(), data / "", std::filesystem::copy_options::recursive);
    std::string xml = data.Read(file);
    const auto at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return {};
    xml.replace(at, from.size(), to);
    data.Write(file, xml);
    Broken broken;
    broken.line = engine::Format("data/{}:{}: ", file, 1 + std::count(xml.begin(), xml.begin() + at, '\n'));

    const platform::LogSink console = platform::SetLogSink([](platform::Severity, std::string_view) {});
    {
        playtest::Session session({.data = data / ""});
        playtest::CheckLayout(session);
        broken.faults = session.errors;
    }
    platform::SetLogSink(console);
    return broken;
}

// The hub's captions sit in boxes far too small for them, and only the line that gives them those is named.
TEST(LayoutOfTheGame, NamesTheLineOfATemplateThatIsBroken) {
    const std::string caption = R"(name="Caption" key="{key}" font="22" outline="4" pos="0 -66" size=")";
    const Broken broken = TourWithDataChanged("templates/shell/common.xml", caption + "124 32\"", caption + "20 6\"");
    EXPECT_THAT(broken.faults, testing::Contains(HasSubstr("\"Daily Bonus\" leaves its box")));
    EXPECT_THAT(broken.faults, testing::Each(testing::StartsWith(broken.line)));
}

// The end screen's place for the notice of failing saves is moved back under the top bar, over its title,
// and the place is named for it.
TEST(LayoutOfTheGame, NamesThePlaceThatPutsTheProfilesNoticeOverTheEndScreen) {
    const Broken broken =
        TourWithDataChanged("templates/battle/end_screen.xml",
                            R"(name="NoticePlace" anchor="bottom" pivot="bottom" pos="0 92" size="700 42")",
                            R"(name="NoticePlace" anchor="top" pos="0 -158" size="680 104")");
    EXPECT_THAT(broken.faults, testing::Contains(HasSubstr("the profile's notice covers \"VICTORY\"")));
    EXPECT_THAT(broken.faults, testing::Each(testing::StartsWith(broken.line)));
}

// A lesson's arrow is put back over what the player must read or tap, and only the step is named for it: the hub's
// first one back at its corner beside the right socket, and the items' all pointing over an item still to be picked,
// which stand on one line and are still told apart.
TEST(LayoutOfTheGame, NamesTheStepWhoseArrowLiesOverACaption) {
    const std::string items = "MapPopup/Window/Items/Item";
    const std::tuple<std::string, std::string, std::vector<std::string>> cases[] = {
        {R"(heading="705" text="1" picture="{instructor}" arrow="90" arrowScale="0.6")",
         R"(heading="705" text="1" picture="{instructor}" arrow="135")",
         {"the first run's arrow lies over \"Right Gun\"", "the first run's arrow lies over \"右ガン\""}},
        {"picture=\"{item_pictures[item]}\"\n              arrow=\"270\" over=\"Items/{over}\"",
         R"(picture="{item_pictures[item]}" arrow="270")",
         {"lies over the button SelectMap/LevelSelect/" + items + "0",
          "lies over the button SelectMap/LevelSelect/" + items + "1"}},
    };
    for (const auto& [from, to, faults] : cases) {
        const Broken broken = TourWithDataChanged("templates/first_run/steps.xml", from, to);
        for (const std::string& fault : faults) EXPECT_THAT(broken.faults, testing::Contains(HasSubstr(fault))) << to;
        EXPECT_THAT(broken.faults, testing::Each(testing::StartsWith(broken.line))) << to;
    }
}

// The ads banner that the end screen ships with stands under the box lesson's card put back low, and over the tail
// of the Home lesson's arrow put back below its target; each step is named for it.
TEST(LayoutOfTheGame, NamesTheStepThatTheAdsBannerCovers) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(arrowScale="0.7" cardY="-390")", R"(arrowScale="0.7" cardY="-505")"},
        {"arrow=\"180\" arrowScale=\"0.75\"\n            over=\"Results/Upgrade\" cardY=\"-130\"",
         R"(arrow="0" arrowScale="0.75" cardY="-260")"},
    };
    const std::vector<std::string> faults[] = {
        {"\"The boxes you picked up hold coins. Tap OPEN ALL.\" is covered by AdsControl/Ads/AdBanner",
         "is covered by AdsControl/Ads/AdBanner (Japanese"},
        {"the first run's arrow is covered by AdsControl/Ads/AdBanner"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Broken broken = TourWithDataChanged("templates/first_run/steps.xml", cases[i].first, cases[i].second);
        for (const std::string& fault : faults[i])
            EXPECT_THAT(broken.faults, testing::Contains(AllOf(testing::StartsWith(broken.line), HasSubstr(fault))))
                << cases[i].second;
    }
}

// Without a place of its own, the sale that the hub's entry opens leaves the notice on the hub's wordmark, over the
// pager's title, and that place is named.
TEST(LayoutOfTheGame, NamesTheHubsPlaceForTheNoticeOverTheSalesTitle) {
    const std::string place =
        R"(<object name="NoticePlace" anchor="top" pos="-114 -54" size="460 96"><NoticePlace/></object>)";
    const Broken broken = TourWithDataChanged("templates/hub_panels/sale.xml", place, "");
    EXPECT_THAT(broken.faults, testing::Contains(AllOf(testing::StartsWith("data/templates/shell/hub.xml:"),
                                                       HasSubstr("the profile's notice covers \"STARTER PACK\""))));
    EXPECT_THAT(broken.faults, testing::Contains(HasSubstr("the profile's notice covers \"スターターパック\"")));
}

}  // namespace
