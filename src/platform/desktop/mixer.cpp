/*
 * Plays clips through SDL_mixer. Sounds are checked and decoded at the start into a map keyed by
 * path, while a music track is read and checked when it is asked for. Music and sounds draw their
 * voice numbers from one counter, and a number stays tied to the music or to its channel until a
 * later clip takes that place, so an outdated number matches nothing. Without a device no clip
 * starts, and the other calls find no voice to act on.
 */
#include "platform/desktop/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/asset_files.h"
#include "platform/log.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kForever = -1;
constexpr int kAllChannels = -1;
constexpr float kHeadroom = 0.65f;  // voices are simply added up, and a boss's death over the music must not clip

// Full volume gives 0.65 * 128 = 83 after the fraction is dropped, and half volume gives 41;
// values outside 0 to 1 are clamped first.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * kHeadroom * MIX_MAX_VOLUME); }

// The sound libraries fill the terminal with complaints while they look for a device, so they are not shown it.
bool OpenDeviceQuietly() {
    // This copy keeps the real standard error reachable while dup2 puts /dev/null in its place;
    // the second dup2 brings it back. The redirection holds for the whole process, not just for
    // this function.
    const int terminal = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    const bool opened = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0;
    dup2(terminal, STDERR_FILENO);
    close(nowhere);
    close(terminal);
    return opened;
}

}  // namespace

Mixer::Mixer(std::filesystem::path assetFolder) : assetFolder_(std::move(assetFolder)), open_(OpenDeviceQuietly()) {
    if (open_) {
        // SDL_mixer then hands out channel numbers below kChannels, which is also the size of
        // channelVoices_, so a channel can index that array directly.
        Mix_AllocateChannels(kChannels);
        LoadSounds();
    } else {
        LogWarning("There is no sound device; playing without sound.");
    }
}

Mixer::~Mixer() {
    if (!open_) return;
    // Music and chunks are freed while the device is still open. The music goes before musicFile_,
    // the bytes it reads from, which as a member outlives this body. Null entries in sounds_ are
    // harmless here.
    Mix_FreeMusic(music_);
    for (const auto& [file, sound] : sounds_) Mix_FreeChunk(sound);
    Mix_CloseAudio();
    Mix_Quit();
}

// A sound that is damaged is told of once, here, and stays silent.
void Mixer::LoadSounds() {
    // With an error code, a missing folder yields an empty range instead of an exception.
    std::error_code noFolder;
    for (const auto& item : std::filesystem::recursive_directory_iterator(assetFolder_ / "sounds", noFolder)) {
        // A file that cannot be read becomes an empty string, which WaveFault reports as empty.
        const std::string wave = ReadWholeFile(item.path()).value_or("");
        std::string_view fault = WaveFault(wave);
        Mix_Chunk* sound = fault.empty() ? Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), wave.size()), true) : nullptr;
        if (!sound && fault.empty()) fault = "is damaged";
        if (!fault.empty()) LogError(DescribeBrokenAsset(item.path().string(), fault, "it is not heard"));
        // A null is stored too, so that PlaySound knows the file and does not report it as
        // missing.
        sounds_[item.path()] = sound;
    }
}

AudioDevice::Voice Mixer::Play(const std::string& clip, float volume, bool loop) {
    if (!open_) return kNoVoice;
    const std::filesystem::path file = assetFolder_ / ClipFile(clip);
    const Voice voice = IsMusic(clip) ? PlayMusic(file, volume, loop) : PlaySound(file, volume, loop);
    // A clip starts unpaused even while the rest is held, so the pause is applied again to include
    // it.
    if (paused_) SetPaused(true);
    return voice;
}

AudioDevice::Voice Mixer::PlayMusic(const std::filesystem::path& file, float volume, bool loop) {
    // The old track must go before musicFile_ is overwritten below, since it still decodes from
    // those bytes.
    Mix_FreeMusic(music_);
    music_ = nullptr;
    const std::optional<std::string> ogg = ReadWholeFile(file);
    std::string_view fault = ogg ? OggFault(*ogg) : "is missing";
    if (fault.empty()) {
        musicFile_ = *ogg;
        music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicFile_.data(), musicFile_.size()), true);
        if (!music_) fault = "is damaged";
    }
    Mix_VolumeMusic(MixerVolume(volume));
    if (!fault.empty()) {
        LogError(DescribeBrokenAsset(file.string(), fault, "the music is not heard"));
    } else if (Mix_PlayMusic(music_, loop ? kForever : 1) != 0) {
        LogError("cannot play " + file.string() + ": " + Mix_GetError());
    }
    // A track that failed gets a number as well; the old music's number is then outdated, and
    // IsPlaying answers false for the new one.
    return musicVoice_ = ++lastVoice_;
}

AudioDevice::Voice Mixer::PlaySound(const std::filesystem::path& file, float volume, bool loop) {
    // An unknown path is inserted with a null sound, so it is logged the first time only.
    const auto [sound, unknown] = sounds_.try_emplace(file);
    if (unknown) LogError(DescribeBrokenAsset(file.string(), "is missing", "it is not heard"));
    const int channel = Mix_GroupAvailable(kAllChannels);
    // With all channels busy the new sound is dropped rather than cutting off another. A channel
    // of -1 must not get further, as Mix_Volume would take it to mean every channel.
    if (!sound->second || channel < 0) return kNoVoice;
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, sound->second, loop ? kForever : 0);
    return channelVoices_[channel] = ++lastVoice_;
}

std::optional<int> Mixer::ChannelOf(Voice voice) const {
    const auto found = std::ranges::find(channelVoices_, voice);
    // Channels that have played nothing hold kNoVoice, so a search for it would find one of them.
    if (voice == kNoVoice || found == channelVoices_.end()) return std::nullopt;
    return static_cast<int>(found - channelVoices_.begin());
}

void Mixer::Stop(Voice voice) {
    if (IsMusicVoice(voice)) Mix_HaltMusic();
    if (const auto channel = ChannelOf(voice)) Mix_HaltChannel(*channel);
}

void Mixer::SetVolume(Voice voice, float volume) {
    if (IsMusicVoice(voice)) Mix_VolumeMusic(MixerVolume(volume));
    if (const auto channel = ChannelOf(voice)) Mix_Volume(*channel, MixerVolume(volume));
}

bool Mixer::IsPlaying(Voice voice) const {
    // A paused voice still counts as playing, both here and for channels.
    if (IsMusicVoice(voice)) return Mix_PlayingMusic();
    const auto channel = ChannelOf(voice);
    return channel && Mix_Playing(*channel);
}

void Mixer::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(kAllChannels);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(kAllChannels);
    }
}

}  // namespace platform
