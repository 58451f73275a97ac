/*
 * Damages copies of the game's data files and expects each damage to be told as a fault that names
 * the file and the line. Files are cut short, emptied, replaced by folders, given bad bytes, or
 * grown by deep nesting and huge values. Faults are gathered in two ways: through a session on a
 * scratch copy of the data, which is checked or played, or through a content object that holds a
 * single made-up file. Tests that share a copy put each file back before they damage the next, so
 * that a fault can only come from the file at hand.
 */
#include <gmock/gmock.h>

#include <optional>

#include "engine/core/error.h"
#include "engine/core/format.h"
#include "engine/data/content.h"
#include "faults/soak.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "playtest/check.h"
#include "playtest/session.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// The log is silenced while the check runs, and the sink that was there before is put back
// afterwards.
std::vector<std::string> FaultsIn(const ScratchFolder& data) {
    const platform::LogSink console = platform::SetLogSink([](platform::Severity, std::string_view) {});
    std::vector<std::string> faults;
    {
        // The inner block ends the session while the log is still silent, and its errors are
        // copied out before that.
        playtest::Session session({.data = data / ""});
        playtest::Check(session);
        faults = session.errors;
    }
    platform::SetLogSink(console);
    return faults;
}

// A tag can span lines, and any from its first will do.
std::vector<testing::Matcher<std::string>> PlacesOfTheCut(const std::string& file, std::string_view cut) {
    const auto lineAtEnd = [](std::string_view text) { return 1 + std::ranges::count(text, '\n'); };
    std::vector<testing::Matcher<std::string>> places;
    for (auto line = lineAtEnd(cut.substr(0, cut.rfind('<'))); line <= lineAtEnd(cut); ++line)
        places.push_back(testing::StartsWith(engine::Format("data/{}:{}: ", file, line)));
    return places;
}

TEST(CutData, CheckNamesTheFileAndTheLineWhereItEnds) {
    const ScratchFolder data;
    const fs::path source = fs::canonical(platform::DataFolder());
    fs::copy(source, data / "", fs::copy_options::recursive);

    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = entry.path().lexically_relative(source);
        const std::string whole = data.Read(file);
        std::vector<std::size_t> lengths{whole.size() / 2};
        // A soak adds the empty file, one byte, the first line alone, and cuts just before the
        // last tag and before its closing bracket. In a file without a line break, npos + 1 wraps
        // to 0, which only repeats the empty file.
        if (Soaking()) lengths.insert(lengths.end(), {0, 1, whole.find('\n') + 1, whole.rfind('<'), whole.rfind('>')});
        for (const std::size_t length : lengths) {
            const std::string cut = whole.substr(0, length);
            data.Write(file, cut);
            // Exactly one fault: what is missing after the cut must not bring others with it.
            EXPECT_THAT(FaultsIn(data), testing::ElementsAre(testing::AnyOfArray(PlacesOfTheCut(file, cut))))
                << file << " cut to " << length << " bytes";
        }
        data.Write(file, whole);
    }
}

// Lines count from 1, and a line break at the offset itself is not counted. The offset must not
// pass the end of the text.
std::size_t LineOf(std::string_view text, std::size_t offset) {
    return 1 + std::count(text.begin(), text.begin() + offset, '\n');
}

// A file of the data as a player's copy may have it. Nothing in `bytes` puts a folder in its place; the refusal must
// name a line from `first` to `last`.
struct Damaged {
    std::optional<std::string> bytes;
    std::size_t first = 1, last = 1;
};

Damaged Replaced(std::string text, std::size_t at, std::string_view with) {
    // Counted before the replacement, in the text as it was.
    const std::size_t line = LineOf(text, at);
    return {text.replace(at, 1, with), line, line};
}

// The lambdas capture nothing, and so convert to plain function pointers.
const std::pair<std::string_view, Damaged (*)(const std::string&)> kDamages[] = {
    {"cut at its half",
     [](const std::string& whole) {
         const std::string cut = whole.substr(0, whole.size() / 2);
         // The same range as for the cuts above: from the last tag's start to the end of the text.
         return Damaged{cut, LineOf(cut, cut.rfind('<')), LineOf(cut, cut.size())};
     }},
    {"empty", [](const std::string&) { return Damaged{""}; }},
    {"a folder", [](const std::string&) { return Damaged{}; }},
    {"a NUL byte",
     [](const std::string& whole) {
         // The length is given because a view made from the literal alone would stop at the NUL
         // and be empty. The byte takes the place of a closing bracket in the second half.
         return Replaced(whole, whole.find('>', whole.size() / 2), {"", 1});
     }},
    // In the first scene's name, or the first text.
    {"not UTF-8",
     [](const std::string& whole) {
         // The search for a text starts past the first en tag, and so finds the second. With no en
         // tag at all, npos + 1 is 0, and the search fails again.
         const std::size_t scene = whole.find("<scene name=\""), text = whole.find("<en>", whole.find("<en>") + 1);
         // The 13 skips the scene tag up to and including its opening quote, and the 4 skips the
         // en tag, so the damage lands on the first letter after them. A file with neither gets it
         // just after an opening bracket in its second half.
         const std::size_t at = scene != std::string::npos  ? scene + 13
                                : text != std::string::npos ? text + 4
                                                            : whole.find('<', whole.size() / 2) + 1;
         // One byte becomes two: a lead byte and a bracket that cannot follow it in UTF-8.
         return Replaced(whole, at, "\xC3\x28");
     }},
};

// The start finds what it can, since every file is parsed by then; the texts are read with the first scene, before
// its first picture. Either way the game stops with one line that names the file and its line, and waits for nothing.
TEST(CutData, TheGameStopsAtADamagedFileThatItNeedsAndNamesItsLine) {
    const ScratchFolder data;
    fs::copy(fs::canonical(platform::DataFolder()), data / "", fs::copy_options::recursive);
    const platform::LogSink console = platform::SetLogSink([](platform::Severity, std::string_view) {});
    for (const std::string file : {"settings.xml", "scenes/menu.xml", "scenes/level_select.xml", "text/Language.xml"}) {
        const std::string whole = data.Read(file);
        for (const auto& [damage, apply] : kDamages) {
            const Damaged damaged = apply(whole);
            // The file has to go first, since no folder can be made under a name that is taken.
            fs::remove(data / file);
            if (damaged.bytes) {
                data.Write(file, *damaged.bytes);
            } else {
                fs::create_directory(data / file);
            }
            // The same places in two forms: an error line begins with the place, while the
            // exception's message has it after an opening parenthesis.
            std::vector<testing::Matcher<std::string>> places, placesTold;
            for (std::size_t line = damaged.first; line <= damaged.last; ++line) {
                places.push_back(StartsWith(engine::Format("data/{}:{}: ", file, line)));
                placesTold.push_back(HasSubstr(engine::Format("(data/{}:{}: ", file, line)));
            }

            playtest::Session game({.data = data / ""});
            // Building the session must not throw; the exception is expected from the first second
            // of play.
            EXPECT_THAT([&] { game.Wait(1); },
                        testing::ThrowsMessage<engine::Unplayable>(
                            AllOf(testing::AnyOfArray(placesTold), HasSubstr("Build or install the game again."))))
                << file << ": " << damage;
            // Each also holds for an empty list, so this asks only that no error names another
            // place.
            EXPECT_THAT(game.errors, testing::Each(testing::AnyOfArray(places))) << file << ": " << damage;
            // Removes a file and a folder alike; the next damage starts from the text kept in
            // memory.
            fs::remove_all(data / file);
        }
        data.Write(file, whole);
    }
    platform::SetLogSink(console);
}

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int time = 0; time < times; ++time) text += piece;
    return text;
}

// Nested("b", 2, "x") opens b twice, writes x, and closes b twice, all on one line.
std::string Nested(std::string_view tag, int depth, std::string_view inside = "") {
    return Repeated(engine::Format("<{}>", tag), depth) + std::string(inside) +
           Repeated(engine::Format("</{}>", tag), depth);
}

// Constants that each double the one before, so that the twentieth passes a million letters.
std::string DoublingConstants() {
    std::string constants = "<const id=\"grown0\">ab</const>\n";
    for (int step = 1; step < 25; ++step)
        constants += engine::Format("<const id=\"grown{}\">{{grown{}}}{{grown{}}}</const>\n", step, step - 1, step - 1);
    return constants;
}

// Each makes the next at run time, as a spawner would, and a scene makes the first.
std::string LinkedTemplates(int count) {
    std::string templates = "<scene name=\"Chain\"><object name=\"Root\"><Probe made=\"link0\"/></object></scene>\n";
    for (int link = 0; link < count; ++link) {
        templates +=
            engine::Format(R"(<template id="link{}"><object name="Link"><Probe made="link{}"/></object></template>)",
                           link, link + 1) +
            "\n";
    }
    return templates;
}

// The faults of one file, worked out and surveyed alone.
std::vector<std::string> FaultsOfFile(const std::string& xml) {
    const platform::LogSink console = platform::SetLogSink([](platform::Severity, std::string_view) {});
    engine::Content content;
    content.Add("grown.xml", xml);
    content.Check();
    platform::SetLogSink(console);
    return content.faults();
}

// Check names the one fault, and the game stops at it with that line, in a second or so: a file that nests or grows
// so far is none that a hand wrote, and the game cannot know what else it lacks.
TEST(GrownData, TheGamesOwnFilesNestedTooDeepOrWithAHugeValueAreOneFaultAtTheirLine) {
    const ScratchFolder data;
    fs::copy(fs::canonical(platform::DataFolder()), data / "", fs::copy_options::recursive);
    const std::string huge(100'000'000, 'a');
    const struct {
        std::string file, replaced, with, words;
    } cases[] = {
        {"settings.xml", "</settings>", Nested("a", 100'000) + "</settings>", "nested more than 100 deep"},
        {"text/Language.xml", "<en>coins</en>", "<en>coins" + Nested("b", 100'000) + "</en>",
         "nested more than 100 deep"},
        {"text/Language.xml", "<en>coins</en>", "<en>" + huge + "</en>", "longer than 65536 bytes"},
        {"scenes/menu.xml", "<scene name=\"Menu\">", "<scene name=\"Menu\" note=\"" + huge + "\">",
         "longer than 65536 bytes"},
    };
    for (const auto& [file, replaced, with, words] : cases) {
        const std::string whole = data.Read(file);
        const std::size_t at = whole.find(replaced);
        // The cases lean on exact passages of the game's own files; when one is reworded, the test
        // stops here instead of passing without its damage.
        ASSERT_NE(at, std::string::npos) << file;
        data.Write(file, whole.substr(0, at) + with + whole.substr(at + replaced.size()));
        // The replacement holds no line break and begins where the old passage did, so the line
        // counted in the whole file is also that of the fault.
        const std::string place = engine::Format("data/{}:{}: ", file, LineOf(whole, at));
        EXPECT_THAT(FaultsIn(data), testing::ElementsAre(AllOf(StartsWith(place), HasSubstr(words))));

        const platform::LogSink console = platform::SetLogSink([](platform::Severity, std::string_view) {});
        {
            playtest::Session game({.data = data / ""});
            EXPECT_THAT([&] { game.Wait(1); },
                        testing::ThrowsMessage<engine::Unplayable>(AllOf(HasSubstr("(" + place), HasSubstr(words))))
                << file;
        }
        platform::SetLogSink(console);
        data.Write(file, whole);
    }
}

TEST(GrownData, TemplatesAndValuesThatGrowWithoutEndAreOneFaultWhereTheyPassTheirBounds) {
    const struct {
        std::string xml;
        int line;
        std::string_view words;
    } cases[] = {
        {R"(<data>
  <template id="tower" floors="?">
    <object name="A{floors}"><object name="B"><object name="C">
      <if test="{floors > 0}"><use template="tower" floors="{floors - 1}"/></if>
    </object></object></object>
  </template>
  <scene name="Tower"><object name="Root"><use template="tower" floors="35"/></object></scene>
</data>)",
         3, "templates nest elements more than 100 deep"},
        {"<data>\n<template id=\"well\">\n" + Nested("object", 60, "<slot/>") +
             "\n</template>\n<scene name=\"Wells\"><object name=\"Root\">"
             "<use template=\"well\"><use template=\"well\"/></use></object></scene></data>",
         3, "templates nest elements more than 100 deep"},
        {"<data><scene name=\"Sum\">\n<object name=\"Root\" pos=\"{" + Repeated("(", 20'000) + "1" +
             Repeated(")", 20'000) + "} 0\"/></scene></data>",
         2, "the expression nests too deep"},
        {R"(<data><scene name="Field"><object name="Root">
  <repeat var="row" count="10000"><repeat var="column" count="10000">
    <object name="Cell{row}x{column}"/>
  </repeat></repeat>
</object></scene></data>)",
         3, "more than 200000 elements"},
        {"<data>\n" + DoublingConstants() + "</data>", 21, "grows longer than 1000000"},
        {"<data>\n" + LinkedTemplates(50'000) + "</data>", 50'002, "there is no template 'link50000'"},
    };
    for (const auto& [xml, line, words] : cases) {
        const auto faults = FaultsOfFile(xml);
        // Stops this test before front() is called on an empty list, which would be undefined.
        ASSERT_FALSE(faults.empty()) << words;
        // Only the first fault has a fixed place and wording; others may follow it.
        EXPECT_THAT(faults.front(), AllOf(StartsWith(engine::Format("grown.xml:{}: ", line)), HasSubstr(words)));
        // Keeps messages short even where the input at fault is an expression of 40,000
        // parentheses.
        EXPECT_THAT(faults, testing::Each(testing::SizeIs(testing::Lt(200)))) << "a fault repeats what it found";
    }
}

}  // namespace
