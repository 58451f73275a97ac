/*
 * Checks clip names as the data is read and plays them through the audio device. A source holds at
 * most one voice, which Play replaces and Stop gives up, so volume and mute changes reach the
 * device only while there is one.
 */
#include "engine/audio/audio_source.h"

#include <unordered_set>
#include <utility>

#include "engine/core/format.h"
#include "engine/data/binder.h"
#include "engine/services.h"
#include "platform/paths.h"

namespace engine {

ENGINE_COMPONENT(AudioSource);

namespace {

constexpr auto kNoVoice = platform::AudioDevice::kNoVoice;

platform::AudioDevice& Output() { return Services().audio; }

}  // namespace

void Parse(std::string_view text, AudioClip& clip) {
    static std::unordered_set<Name> found;  // every copy of a template binds its clips anew
    const Name name = text;
    if (!found.contains(name)) {
        const std::filesystem::path file = platform::AssetFolder() / platform::ClipFile(name.str());
        // A missing clip is not remembered, so each further mention of it throws again.
        if (!std::filesystem::exists(file))
            throw DataError(Format("there is no sound or track {}: {} is missing", name.str(), file.string()));
        found.insert(name);
    }
    clip.name = name;
}

void AudioSource::Bind(Binder& bind) {
    bind.Optional("clip", clip_);
    bind.Optional("volume", volume_);
    bind.Optional("loop", loop_);
    bind.Optional("playOnEnable", playOnEnable_);
}

void AudioSource::OnEnabled() {
    if (playOnEnable_) Play();
}

void AudioSource::Play() {
    Stop();
    // A refused Play leaves the source silent, since Stop has already cleared the voice.
    if (clip_ && enabled() && object().active()) voice_ = Output().Play(clip_.name.str(), loudness(), loop_);
}

void AudioSource::Play(AudioClip clip) {
    SetClip(clip);
    Play();
}

void AudioSource::Stop() {
    // The voice is forgotten as it is stopped, so a second Stop does nothing.
    if (voice_ != kNoVoice) Output().Stop(std::exchange(voice_, kNoVoice));
}

bool AudioSource::playing() const { return voice_ != kNoVoice && Output().IsPlaying(voice_); }

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (voice_ != kNoVoice) Output().SetVolume(voice_, loudness());
}

void AudioSource::SetMuted(bool muted) {
    muted_ = muted;
    // Sends the new loudness to a voice in play; volume_ itself is kept, so unmuting restores it.
    SetVolume(volume_);
}

}  // namespace engine
