/*
 * Sets the display language and keeps one music component alive across scenes. A later copy also
 * sets the language, then destroys itself before it touches _instance or the sound source.
 */
#include "shell/music_player.h"

#include "engine/services.h"
#include "shell/localisation.h"

using namespace engine;

ENGINE_COMPONENT(AudioBG);

namespace {

// The stored language, else the device's, else English.
std::string LaunchLanguage() {
    for (const std::string& name : {Prefs().GetString("Language"), Locale().Language()}) {
        if (name == CustomLocalization::kEnglish || name == CustomLocalization::kVietnamese ||
            name == CustomLocalization::kJapanese)
            return name;
    }
    return std::string(CustomLocalization::kEnglish);
}

}  // namespace

void AudioBG::Bind(Binder& bind) {
    constexpr int kTracks = 11;
    bind.Required("_audioBG", _audioBG);
    bind.Required("_audioClipBG", _audioClipBG, kTracks);
}

void AudioBG::OnCreated() {
    CustomLocalization::SetLanguage(LaunchLanguage());
    if (_instance) return object().Destroy();
    _instance = this;
    // The stored value works as a mute switch: 0 lets the music play, and anything else silences
    // it.
    _audioBG->SetMuted(Prefs().GetInt("Music") != 0);
    object().PersistAcrossScenes();
}

void AudioBG::BGAudio(int i) { _audioBG->SetClip(At(_audioClipBG, i)); }
