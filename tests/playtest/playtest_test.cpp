/*
 * Runs the playtest tools on input that is broken on purpose: script steps that cannot succeed and
 * data folders with planted faults. A bad step must throw a Failure that names its line, whereas
 * Check gathers what it finds in session.errors and carries on. The data tests work in a scratch
 * folder, which keeps the real data unchanged.
 */
#include <gmock/gmock.h>

#include "platform/paths.h"
#include "playtest/check.h"
#include "support/game_test.h"
#include "support/scratch_folder.h"

namespace {

using testing::HasSubstr;

class Script : public GameTest {};

// Every scenario relies on a false step failing.
TEST_F(Script, FailsAtTheLineOfAStepThatCannotBeDone) {
    // Lid comes last and spans 400, so its Blocker lies over Under. The three buttons share one
    // template, which is why the name Label fits more than one object. The double space in Under's
    // text must come back as a single one in the message.
    LoadObjects(R"(<object sort="ui"><Canvas/>
        <use template="button" name="Under" text="Two  words"/>
        <use template="button" name="Away" pos="900 0"/>
        <use template="button" name="Asleep" active="false"/>
        <object name="Lid" size="400"><Blocker/></object></object>)");
    const std::pair<std::string, std::string> cases[] = {
        {"tap Under", "covered by"},
        {"tap Away", "off screen"},
        {"tap Asleep", "hidden"},
        {"tap Label", "could be"},
        {"tap Nobody", "there is no Nobody"},
        {"expect hidden Nobody", "found 'gone'"},
        {"expect text Under Two", "found 'Two words'"},
        {"expect pref coin 5", "not '5'"},
        {"until shown Asleep", "found 'hidden'"},
        {"wait", "missing"},
        {"back again", "too much"},
        {"jump", "none of"},
    };
    for (const auto& [step, why] : cases) {
        EXPECT_THAT([&] { Play("# a comment\n" + step); },
                    testing::ThrowsMessage<playtest::Failure>(AllOf(HasSubstr("script:2: "), HasSubstr(why))));
    }
}

TEST(Check, ReportsFaultyTextsAndClipsWithTheirLines) {
    const ScratchFolder data;
    data.Write("settings.xml", "<settings/>");
    data.Write("text/Language.xml", R"(<texts>
        <row key="KEY"><en>English</en><vi>Vietnamese</vi></row>
        <row key="1"><en>One</en><vi>Một</vi></row>
        <row key="1"><en>Again</en><vi>Lại</vi></row>
        <row key="2"><en>Two</en></row>
        <row key="3"><en>ส</en><vi>Ba</vi></row></texts>)");
    data.Write("scene.xml", R"(<data><scene name="A">
        <object><Text/><UICustomLocalize key="4"/></object>
        <object><AudioSource clip="sounds/kazoo"/></object></scene></data>)");

    playtest::Session session({.data = data / ""});
    playtest::Check(session);
    // The scenes that the game loads by name are missing too.
    EXPECT_THAT(session.errors, testing::Contains("data/scenes: there is no scene 'Menu', which the game loads"));
    // These errors are dropped because the list below must match in full, and it would otherwise
    // have to name each scene that the code loads. The complaint about World1 is worded
    // differently and stays.
    std::erase_if(session.errors, [](const std::string& error) { return error.ends_with("which the game loads"); });
    EXPECT_THAT(session.errors,
                testing::UnorderedElementsAre(HasSubstr("settings.xml:1: the settings lack <scenes> <sorting"),
                                              HasSubstr("Language.xml:4: key 1 is there twice"),
                                              HasSubstr("Language.xml:5: key 2 has no Vietnamese"),
                                              HasSubstr("Language.xml:6: the font has no glyph"),
                                              HasSubstr("scene.xml:2: there is no text key 4"),
                                              HasSubstr("scene.xml:3: "), HasSubstr("there is no scene 'World1'")));
}

// The code asks for the hub by name; nothing in the data does.
TEST(Check, FindsEachSceneThatTheCodeLoads) {
    const ScratchFolder data;
    // A full copy of the data differs from the original by the one edit below, so the test can
    // demand exactly one error.
    std::filesystem::copy(std::filesystem::canonical(platform::DataFolder()), data / "",
                          std::filesystem::copy_options::recursive);
    std::string menu = data.Read("scenes/menu.xml");
    // Both tags are 19 characters long, the space after the new one making up for the shorter
    // name. If the tag is not found, replace throws std::out_of_range, so the test cannot go on
    // with unchanged data.
    menu.replace(menu.find("<scene name=\"Menu\">"), 19, "<scene name=\"Hub\"> ");
    data.Write("scenes/menu.xml", menu);

    playtest::Session session({.data = data / ""});
    playtest::Check(session);
    EXPECT_THAT(session.errors, testing::ElementsAre("data/scenes: there is no scene 'Menu', which the game loads"));
}

}  // namespace
