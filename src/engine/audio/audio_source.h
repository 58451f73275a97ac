#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "platform/audio_device.h"

namespace engine {

// The name of a sound or a track, as a field of a component: "sounds/click", "music/menu". An empty one is silence.
struct AudioClip {
    Name name;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

// A DataError if the build has made no such clip.
void Parse(std::string_view text, AudioClip& clip);

// Plays one clip at a time, on real time, and falls silent when it is disabled.
class AudioSource final : public Component {
public:
    void Bind(Binder& bind) override;

    void SetClip(AudioClip clip) { clip_ = clip; }  // for the next Play

    // From the beginning, cutting off what this source was playing.
    void Play();
    void Play(AudioClip clip);
    void Stop();
    bool playing() const;

    void SetVolume(float volume);
    // A muted source plays on unheard.
    void SetMuted(bool muted);

private:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    float loudness() const { return muted_ ? 0 : volume_; }

    AudioClip clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool muted_ = false;
    platform::AudioDevice::Voice voice_ = platform::AudioDevice::kNoVoice;
};

}  // namespace engine
