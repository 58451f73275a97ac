#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/audio_device.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

// The machine's sound output. Without a sound device it stays silent. So that no frame waits for the disk, it reads
// every sound at the start, and a track whole as it begins.
class Mixer final : public AudioDevice {
public:
    explicit Mixer(std::filesystem::path assetFolder);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;

    Voice Play(const std::string& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void SetPaused(bool paused) override;

private:
    static constexpr int kChannels = 24;

    void LoadSounds();
    Voice PlayMusic(const std::filesystem::path& file, float volume, bool loop);
    Voice PlaySound(const std::filesystem::path& file, float volume, bool loop);
    bool IsMusicVoice(Voice voice) const { return voice != kNoVoice && voice == musicVoice_; }
    std::optional<int> ChannelOf(Voice voice) const;

    std::filesystem::path assetFolder_;
    bool open_ = false;
    bool paused_ = false;
    std::map<std::filesystem::path, Mix_Chunk*> sounds_;
    std::array<Voice, kChannels> channelVoices_{};
    std::string musicFile_;  // its bytes, which music_ decodes as it plays
    _Mix_Music* music_ = nullptr;
    Voice musicVoice_ = kNoVoice;
    Voice lastVoice_ = kNoVoice;
};

}  // namespace platform
