/*
 * Fills in the simulated services' longer methods, which work on public fields that a test can set
 * or read.
 */
#include "platform/simulated.h"

#include <cmath>

namespace platform {

void SimulatedClock::Advance(double seconds) { milliseconds += std::llround(seconds * 1000); }

int SimulatedRemoteConfig::GetInt(std::string_view key) const {
    const auto entry = values.find(key);
    return entry == values.end() ? 0 : entry->second;
}

void SimulatedAds::Load(AdKind kind, const std::string& unit) {
    if (mode == Mode::Unavailable) return Notify(kind, AdEvent::FailedToLoad, "no fill");
    Ads::Load(kind, unit);
}

// A show is counted if the ad was loaded beforehand. Outside Cards mode the card is closed again
// within this call.
void SimulatedAds::Show(AdKind kind) {
    if (IsLoaded(kind)) ++shown[kind];
    Ads::Show(kind);
    if (mode == Mode::Watched) Advance(kClipSeconds);
    if (mode != Mode::Cards) Close();
}

// A silent start gets a voice too, but leaves heard alone. A voice that doesn't loop stays out of
// loops, so IsPlaying is false for it at once.
AudioDevice::Voice SimulatedAudio::Play(const std::string& clip, float volume, bool loop) {
    if (volume > 0) ++heard[clip];
    ++lastVoice;
    if (loop) loops[lastVoice] = {clip, volume};
    return lastVoice;
}

void SimulatedAudio::SetVolume(Voice voice, float volume) {
    if (const auto playing = loops.find(voice); playing != loops.end()) playing->second.volume = volume;
}

}  // namespace platform
