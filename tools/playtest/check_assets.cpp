/*
 * Decodes the catalogue's pictures on several threads, then goes through the sound and music files
 * one by one. Workers only collect the names that failed; the logging is done by the calling
 * thread from sorted lists, so the order of the messages does not depend on thread timing or on
 * the file system.
 */
#include <SDL.h>

#include <algorithm>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/catalogue.h"
#include "engine/render/output/bitmap.h"
#include "platform/asset_files.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "playtest/check.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

// The name must be in the catalogue, because the result of FindPicture is used untested; the names
// from AllPictures are. An unreadable file counts as one that does not decode.
bool Decodes(engine::Name picture) {
    const auto bytes = platform::ReadWholeFile(engine::FindPicture(picture)->file);
    return bytes && !engine::DecodePng(*bytes, std::numeric_limits<float>::infinity()).empty();
}

// Decoding a sound needs no device.
bool DecodesAsWave(const std::string& wave) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the memory stream itself, on failure too, so only the samples are left
    // to free.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1, &format, &samples,
                        &length)) {
        SDL_TLSCleanup();  // the error's text
        return false;
    }
    SDL_FreeWAV(samples);
    return true;
}

void CheckPictures() {
    auto names = engine::AllPictures();
    std::ranges::sort(names, {}, &engine::Name::str);
    engine::PreparePngDecoder();
    // hardware_concurrency may return 0 when the number is unknown, and with no workers no picture
    // would be looked at.
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<std::vector<engine::Name>>> broken;
    for (unsigned worker = 0; worker < workers; ++worker) {
        // Workers share `names` by reference and only read it. It is declared before the futures
        // and so outlives them, and a future from std::async waits for its task when destroyed,
        // even if an exception leaves this function early.
        broken.push_back(std::async(std::launch::async, [&names, worker, workers] {
            std::vector<engine::Name> found;
            // Strides deal the names out evenly: of 4 workers, number 1 takes 1, 5, 9 and so on.
            for (std::size_t index = worker; index < names.size(); index += workers)
                if (!Decodes(names[index])) found.push_back(names[index]);
            return found;
        }));
    }
    std::vector<engine::Name> all;
    for (auto& part : broken) std::ranges::copy(part.get(), std::back_inserter(all));
    // The parts come back stride by stride, so the joined list is out of order.
    std::ranges::sort(all, {}, &engine::Name::str);
    for (const engine::Name name : all) platform::LogError(engine::DescribeUndecodable(name));
}

void CheckSounds() {
    std::vector<fs::path> files;
    for (const char* folder : {"sounds", "music"}) {
        std::error_code noFolder;
        // With the error code, a folder that is absent gives an empty walk instead of an
        // exception.
        for (const auto& item : fs::recursive_directory_iterator(platform::AssetFolder() / folder, noFolder))
            if (item.is_regular_file()) files.push_back(item.path());
    }
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        const std::string bytes = platform::ReadWholeFile(file).value_or("");
        const bool music = file.extension() == ".ogg";
        std::string_view fault = music ? platform::OggFault(bytes) : platform::WaveFault(bytes);
        // Only a wave whose first test found nothing is decoded in full; SDL's loader does not
        // read Ogg.
        if (fault.empty() && !music && !DecodesAsWave(bytes)) fault = "is damaged";
        if (!fault.empty())
            platform::LogError(platform::DescribeBrokenAsset(file.string(), fault,
                                                             music ? "the music is not heard" : "it is not heard"));
    }
}

}  // namespace

void CheckAssets(Session&) {
    CheckPictures();
    CheckSounds();
}

}  // namespace playtest
