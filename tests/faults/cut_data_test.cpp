#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "faults/soak.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "playtest/check.h"
#include "playtest/session.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FaultsIn(const ScratchFolder& data) {
    const platform::LogSink console = platform::SetLogSink([](platform::Severity, std::string_view) {});
    std::vector<std::string> faults;
    {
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
        if (Soaking()) lengths.insert(lengths.end(), {0, 1, whole.find('\n') + 1, whole.rfind('<'), whole.rfind('>')});
        for (const std::size_t length : lengths) {
            const std::string cut = whole.substr(0, length);
            data.Write(file, cut);
            EXPECT_THAT(FaultsIn(data), testing::ElementsAre(testing::AnyOfArray(PlacesOfTheCut(file, cut))))
                << file << " cut to " << length << " bytes";
        }
        data.Write(file, whole);
    }
}

}  // namespace
