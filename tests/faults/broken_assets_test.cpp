/*
 * Runs the real playtest program as a child process in a scratch installation whose assets are
 * broken on purpose, and matches its exit status and its lines of output. Each test builds an
 * installation of its own, damages files through it, runs a command, and compares the complete
 * list of lines, so an extra message fails a test as a missing one does. The game's own assets are
 * only read through links, never written.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>

#include "engine/core/format.h"
#include "platform/paths.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// A copy of playtest beside links to the game's own files, so that one of them can be broken without touching those.
class Installation {
public:
    Installation() {
        // The folder of the running test, read from Linux's /proc, must also hold the playtest
        // program.
        const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
        fs::copy_file(build / "playtest", folder_ / "playtest");
        // The data is one link to the whole folder, so a write below it would change the game's
        // own files; only assets are made to be replaced.
        fs::create_directory_symlink(fs::canonical(platform::DataFolder()), folder_ / "data");
        // The iterator gives a folder before what it holds, so the folder exists by the time links
        // are made in it.
        for (const auto& item : fs::recursive_directory_iterator(platform::AssetFolder())) {
            const fs::path link = folder_ / "assets" / item.path().lexically_relative(platform::AssetFolder());
            if (item.is_directory())
                fs::create_directories(link);
            else
                fs::create_symlink(item.path(), link);
        }
    }

    // An asset's bytes, as "pictures/shell/logo/wordmark.png", in place of the link to the game's.
    std::string Read(const std::string& asset) const { return folder_.Read("assets/" + asset); }
    void Write(const std::string& asset, const std::string& bytes) const {
        // Removing takes away the link and not its target. Without this step the write would
        // follow the link into the game's own asset. An asset that is already gone is no error
        // here.
        fs::remove(folder_ / ("assets/" + asset));
        folder_.Write("assets/" + asset, bytes);
    }
    void Remove(const std::string& asset) const { fs::remove(folder_ / ("assets/" + asset)); }
    std::string PathOf(const std::string& asset) const { return folder_ / ("assets/" + asset); }

    struct Run {
        int status;
        std::vector<std::string> lines;  // of its output and its errors
    };

    // The arguments go to the shell as they are, so a caller quotes its own paths. Errors join the
    // output in one stream.
    Run Playtest(const std::string& arguments) const {
        const std::string command = engine::Format("'{}' {} 2>&1", (folder_ / "playtest").string(), arguments);
        std::FILE* output = popen(command.c_str(), "r");
        Run run{};
        std::string text;
        // A long line arrives in pieces of at most 4095 characters, so the text is gathered whole
        // before it is split.
        for (char buffer[4096]; std::fgets(buffer, sizeof buffer, output) != nullptr;) text += buffer;
        const int status = pclose(output);
        // A death by signal counts as 128 plus its number, as shells have it: signal 11 gives 139,
        // which no test takes for success.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            run.lines.push_back(text.substr(start, end - start));
            // A last line without a line break still counts, and a final line break adds no empty
            // line: "a\nb" and "a\nb\n" both give two lines.
            start = end == std::string::npos ? text.size() : end + 1;
        }
        // Notes are no faults, and would upset the tests that match every line.
        std::erase_if(run.lines, [](const std::string& line) { return line.starts_with("note: "); });
        return run;
    }

private:
    ScratchFolder folder_;
};

const std::string kFont = "fonts/Mplus2-Bold.otf";

TEST(BrokenAssets, AFontThatIsMissingOrDamagedStopsTheStartWithOneLineThatNamesIt) {
    const Installation installation;
    // Read before the first case removes the font, since the cases run in order on the same
    // installation.
    const std::string font = installation.Read(kFont);
    const struct {
        std::function<void()> breakIt;
        std::string_view words;
    } cases[] = {
        {[&] { installation.Remove(kFont); }, "is missing"},
        {[&] { installation.Write(kFont, "a shopping list"); }, "is damaged"},
        {[&] { installation.Write(kFont, font.substr(0, font.size() / 2)); }, "is damaged"},
    };
    for (const auto& broken : cases) {
        broken.breakIt();
        const auto run = installation.Playtest("check");
        EXPECT_NE(run.status, 0);
        EXPECT_THAT(run.lines,
                    testing::ElementsAre(AllOf(HasSubstr(installation.PathOf(kFont) + " " + std::string(broken.words)),
                                               HasSubstr("install the game again"))));
    }
}

TEST(BrokenAssets, CheckDecodesEveryPictureAndSoundAndNamesTheBrokenOnes) {
    const Installation installation;
    const auto cut = [&](const std::string& asset) {
        const std::string whole = installation.Read(asset);
        installation.Write(asset, whole.substr(0, whole.size() / 2));
    };
    // Turns over one bit and keeps the length, by default in the middle: byte 500 of 1000. Since 0
    // stands for the middle, the first byte cannot be chosen.
    const auto flip = [&](const std::string& asset, std::size_t at = 0) {
        std::string bytes = installation.Read(asset);
        bytes[at > 0 ? at : bytes.size() / 2] ^= 0x10;
        installation.Write(asset, bytes);
    };
    cut("pictures/shell/logo/wordmark.png");
    flip("pictures/system/icon/voidlark.png");
    installation.Remove("pictures/shell/hub/glow.png");
    cut("sounds/click.wav");
    installation.Remove("sounds/claim.wav");  // which the data names
    flip("sounds/win.wav", 20);               // its kind of samples, which no length or checksum covers
    flip("music/menu.ogg");
    installation.Write("music/world1.ogg", "");

    const auto run = installation.Playtest("check");
    EXPECT_NE(run.status, 0);
    // Matches a line that begins with the asset's full path and its fault, whatever consequence
    // follows the "so".
    const auto names = [&](const std::string& asset, std::string_view fault) {
        return testing::StartsWith(installation.PathOf(asset) + " " + std::string(fault) + ", so ");
    };
    // Eight assets are broken, so eight lines and the total must come, in any order. The sound
    // that the data names is reported at its place in the data, and not by its path first.
    EXPECT_THAT(run.lines,
                testing::UnorderedElementsAre(
                    names("music/menu.ogg", "is damaged"), names("music/world1.ogg", "is empty"),
                    names("pictures/shell/hub/glow.png", "is missing"),
                    names("pictures/shell/logo/wordmark.png", "is cut short"),
                    names("pictures/system/icon/voidlark.png", "is damaged"), names("sounds/click.wav", "is cut short"),
                    names("sounds/win.wav", "is damaged"),
                    AllOf(StartsWith("data/"), HasSubstr(installation.PathOf("sounds/claim.wav") + " is missing")),
                    "playtest: 8 error(s)"));
}

TEST(BrokenAssets, APictureCutShortIsNamedOnceAndTheGamePlaysOnWithout) {
    const Installation installation;
    const std::string wordmark = "pictures/shell/logo/wordmark.png";  // on the splash, and on the hub
    const std::string whole = installation.Read(wordmark);
    installation.Write(wordmark, whole.substr(0, whole.size() / 2));

    const ScratchFolder shots;
    // The script passes both scenes that show the picture, yet one error is expected.
    shots.Write("look.play", "ads cards\nwait 2\nshot splash\nload Menu\nwait 2\nshot hub\nquit\n");
    const auto run = installation.Playtest(
        engine::Format("script '{}' --out '{}'", (shots / "look.play").string(), (shots / "").string()));
    EXPECT_THAT(run.lines, testing::ElementsAre(testing::StartsWith(installation.PathOf(wordmark) + " is cut short"),
                                                "playtest: 1 error(s)"));
    // The shot of the hub proves that the script went on past the broken picture.
    EXPECT_TRUE(fs::exists(shots / "hub.png"));
}

}  // namespace
