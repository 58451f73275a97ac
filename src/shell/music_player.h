#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

// Plays one looping track at a time, and picks the display language at launch. Persists from the splash on.
class AudioBG : public engine::Component {
public:
    static inline engine::Instance<AudioBG> _instance;

    void Bind(engine::Binder& bind) override;

    // Puts on track i (0 the menu's, 1 to 10 the worlds'); the caller then plays _audioBG.
    void BGAudio(int i);

    engine::Ref<engine::AudioSource> _audioBG;

private:
    void OnCreated() override;

    std::vector<engine::AudioClip> _audioClipBG;
};
