#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "midi.h"
#include "recipes.h"

namespace cook {
namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;
constexpr char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr float kMusicLoudness = -21;    // dB, mean level above the deep bass
constexpr float kLimiterKnee = 0.5f;     // louder samples are bent towards the ceiling
constexpr float kLimiterCeiling = 0.8f;  // leaves room for the encoder's overshoot

using Samples = std::vector<float>;

float Gain(float decibels) { return std::pow(10.f, decibels / 20); }

Samples ReadSamples(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    Samples samples(bytes.size() / sizeof(float));
    if (samples.empty()) throw std::runtime_error("it makes no sound");
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

void Encode(const Samples& samples, int channels, const std::string& formatOption, const fs::path& file) {
    const ScratchFolder scratch;
    WriteFile(scratch / "mix.f32", {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)});
    fs::create_directories(file.parent_path());
    Run({"sox", "-R", "-r", std::to_string(kRate), "-c", std::to_string(channels), scratch / "mix.f32", formatOption,
         file});
}

// Wraps what rings on past the end round to the start, as it would sound the second time through.
Samples FoldIntoLoop(const Samples& take, double seconds) {
    Samples loop(std::lround(seconds * kRate) * kStereo);
    if (loop.empty()) throw std::runtime_error("it is shorter than a beat");
    for (std::size_t i = 0; i < take.size(); ++i) loop[i % loop.size()] += take[i];
    return loop;
}

// The ear hardly counts deep bass, so it is filtered out (below about 140 Hz) before measuring.
float Loudness(const Samples& stereo) {
    constexpr float kBassFollow = 0.02f;
    float bass[kStereo] = {};
    double energy = 0;
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        const float rest = stereo[i] - bass[i % kStereo];
        bass[i % kStereo] += kBassFollow * rest;
        energy += rest * rest;
    }
    return static_cast<float>(std::sqrt(energy / stereo.size()));
}

float Limit(float sample) {
    constexpr float kRoom = kLimiterCeiling - kLimiterKnee;
    const float excess = std::abs(sample) - kLimiterKnee;
    return excess <= 0 ? sample : std::copysign(kLimiterKnee + kRoom * std::tanh(excess / kRoom), sample);
}

void MixLayer(Samples& mix, const std::vector<std::string>& effects) {
    const ScratchFolder scratch;
    std::vector<std::string> command = {"sox", "-R", "-r", std::to_string(kRate),
                                        "-c",  "1",  "-n", scratch / "layer.f32"};
    command.insert(command.end(), effects.begin(), effects.end());
    Run(command);
    const Samples layer = ReadSamples(scratch / "layer.f32");
    mix.resize(std::max(mix.size(), layer.size()));
    for (std::size_t i = 0; i < layer.size(); ++i) mix[i] += layer[i];
}

}  // namespace

void CookMusic(const fs::path& folder, const std::string& name, const fs::path& out) {
    const ScratchFolder scratch;
    const fs::path midi = scratch / "tune.mid";
    // abc2midi exits with 0 whatever it finds, and a bar of the wrong length would put the voices out of step.
    const std::string remarks = Run({"abc2midi", folder / (name + ".abc"), "-o", midi});
    if (remarks.find("Error") != std::string::npos || remarks.find("time units") != std::string::npos) {
        throw std::runtime_error(remarks);
    }
    Run({"fluidsynth", "-niq", "-r", std::to_string(kRate), "-T", "raw", "-O", "float", "-o",
         "synth.reverb.room-size=0.6", "-F", scratch / "take.f32", kSoundFont, midi});

    Samples loop = FoldIntoLoop(ReadSamples(scratch / "take.f32"), MidiSeconds(ReadFile(midi)));
    const float gain = Gain(kMusicLoudness) / Loudness(loop);
    for (float& sample : loop) sample = Limit(sample * gain);
    Encode(loop, kStereo, "-C4", out / (name + ".ogg"));
}

// A recipe is one chain of sox effects per line, which are mixed, and a line "peak DECIBELS" for the mix's level.
void CookSound(const fs::path& folder, const std::string& name, const fs::path& out) {
    Samples mix;
    std::optional<float> peak;
    std::istringstream recipe(ReadFile(folder / (name + ".sox")));
    for (std::string line; std::getline(recipe, line);) {
        std::istringstream text(line);
        const std::vector<std::string> words(std::istream_iterator<std::string>(text), {});
        if (words.empty() || words[0].starts_with('#')) continue;
        if (words[0] == "peak" && words.size() == 2) {
            peak = std::stof(words[1]);
        } else {
            MixLayer(mix, words);
        }
    }
    if (mix.empty() || !peak || *peak > 0) throw std::runtime_error("it needs a layer and a peak of 0 dB or less");

    const auto [lowest, highest] = std::ranges::minmax(mix);
    const float gain = Gain(*peak) / std::max(-lowest, highest);
    for (float& sample : mix) sample *= gain;
    Encode(mix, 1, "-b16", out / (name + ".wav"));
}

}  // namespace cook
