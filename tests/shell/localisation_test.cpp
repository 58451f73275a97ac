/*
 * Checks how texts are found by key and language, first in an XML table with one column per
 * language, then in a plain file per language when the table can't be used. Each test writes its
 * files into a folder of its own, which the fixture mounts as the game's content, and then calls
 * CustomLocalization. The texts and language are loaded on first use and kept, so a test that
 * wants a fresh start resets the process state first. The chosen language itself lives in prefs.
 */
#include "shell/localisation.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/content.h"
#include "engine/scene/world.h"
#include "engine/services.h"
#include "platform/simulated.h"

namespace {

// The KEY row names the languages. The raw string keeps \n as two characters, which the lookup
// turns into a line break, while real line breaks and runs of spaces fold into one space.
constexpr const char* kTable = R"(<?xml version="1.0"?>
<texts>
  <row key="KEY"><a>English</a><a>Vietnamese</a><a>Japanese</a></row>
  <!-- a section -->
  <row key="1"><a>Fight</a><a>Đánh</a><a>出撃</a></row>
  <row key="1"><a>Second</a></row>
  <row><a>Keyless</a></row>
  <row key="folded"><a>  two  words\nand
     more</a></row>
  <row key="markup"><a>A &amp; <b>B</b></a></row>
  <row key="1 Mobile"><a>Tap</a></row>
  <row key="2 Mobile"><a>Swipe</a></row>
  <row key="gap"><a>Here</a><!-- to come --></row>
</texts>)";

class Localisation : public testing::Test {
protected:
    void SetUp() override {
        engine::ResetProcessState();
        std::filesystem::create_directories(folder / "text");
        std::ofstream(folder / "settings.xml") << "<settings/>";
        content.emplace(folder.string());
        world.emplace(*content);
        // Set after the content and world are built, so what they log on the way is not recorded.
        // The sink holds this fixture, so TearDown has to put the old one back.
        outerSink = platform::SetLogSink([this](auto, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        platform::SetLogSink(outerSink);
        std::filesystem::remove_all(folder);
    }

    void Write(const char* file, const char* text) { std::ofstream(folder / "text" / file) << text; }

    // The process id keeps test runs in parallel out of each other's folder.
    const std::filesystem::path folder = testing::TempDir() + "texts" + std::to_string(getpid());
    platform::SimulatedPlatform platform;
    engine::ServiceScope scope{platform.services()};
    // The world is built on the content and both on the services, so this order of members tears
    // them down from the world back to the platform.
    std::optional<engine::Content> content;
    std::optional<engine::World> world;
    platform::LogSink outerSink;
    std::vector<std::string> logged;
};

TEST_F(Localisation, LooksUpAndFoldsTexts) {
    Write("Language.xml", kTable);
    // Found texts get a space at the end. Key 1 prefers its own row to "1 Mobile", while 2 has
    // only the Mobile row and falls back to it. In the gap row the comment stands for an empty
    // Vietnamese cell, but the Japanese one is missing, so the key is shown.
    const struct {
        const char *language, *key, *text;
    } cases[] = {
        {"English", "1", "Fight "},
        {"Japanese", "1", "出撃 "},
        {"English", "107", "107 "},
        {"English", "folded", "two words\nand more "},
        {"English", "markup", "A &amp; <b>B</b> "},
        {"English", "2", "Swipe "},
        {"Vietnamese", "gap", ""},
        {"Japanese", "gap", "gap "},
    };
    for (const auto& [language, key, text] : cases) {
        CustomLocalization::SetLanguage(language);
        EXPECT_EQ(CustomLocalization::Get(key), text) << language << " " << key;
        EXPECT_EQ(engine::Prefs().GetString("Language"), language);
    }
    // The two bad rows are logged once although the language changes many times, so the table is
    // read once. The empty Vietnamese cell is not reported as missing.
    EXPECT_THAT(logged,
                testing::ElementsAre(R"(Node: <row key="1"><a>Second</a></row>)", "Node: <row><a>Keyless</a></row>",
                                     "there is no text for the key 107", "there is no text for the key gap"));
}

TEST_F(Localisation, FirstUseTakesTheStoredLanguageElseTheFirstColumn) {
    Write("Language.xml", kTable);
    EXPECT_EQ(CustomLocalization::language(), "English");
    // Makes the next lookup a first use again; without it the language already loaded would stay.
    engine::ResetProcessState();
    engine::Prefs().SetString("Language", "Vietnamese");
    EXPECT_EQ(CustomLocalization::Get(1), "Đánh ");
    EXPECT_THAT(CustomLocalization::knownLanguages(), testing::ElementsAre("English", "Vietnamese", "Japanese"));
}

TEST_F(Localisation, AnUnknownLanguageShowsKeysOnlyUntilAKnownOneIsChosen) {
    Write("Language.xml", kTable);
    engine::Prefs().SetString("Language", "Martian");
    EXPECT_EQ(CustomLocalization::Get(1), "1 ");
    CustomLocalization::SetLanguage("English");
    EXPECT_EQ(CustomLocalization::Get(1), "Fight ");
}

TEST_F(Localisation, AnUnusableTableFallsBackToTheLanguagesOwnFile) {
    // The last line for a key wins, and only the first equals sign splits it, so 1 gives "a=b".
    // Lines with // or without an equals sign are skipped, and an empty value counts as missing.
    Write("English.txt", "// 3=comment\n\t1 = old\r\n1 = a=b \n\nno equals\n2=\n");
    Write("Japanese.txt", "1=出撃");
    // In turn: cut off in the middle, without the XML declaration, with a header but no texts, and
    // without the KEY row.
    for (const char* table : {
             "<?xml version='1.0'?><texts><row",
             "<texts><row key='KEY'><a>English</a></row><row key='1'><a>no declaration</a></row></texts>",
             "<?xml version='1.0'?><texts><row key='KEY'><a>English</a></row></texts>",
             "<?xml version='1.0'?><texts><row key='0'><a>English</a></row><row key='1'><a>no header</a></row></texts>",
         }) {
        engine::ResetProcessState();
        // The previous round ended by storing Japanese, which would otherwise be the language of
        // this one.
        engine::Prefs().DeleteKey("Language");
        Write("Language.xml", table);
        EXPECT_EQ(CustomLocalization::Get(1), "a=b ") << table;
        EXPECT_EQ(CustomLocalization::Get(2), "2 ");
        EXPECT_EQ(CustomLocalization::Get("// 3"), "// 3 ");
        CustomLocalization::SetLanguage("Japanese");
        EXPECT_EQ(CustomLocalization::Get(1), "出撃 ");
    }
}

}  // namespace
