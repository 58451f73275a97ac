#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/audio_device.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

// The machine's sound output. Without a sound device it stays silent.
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

    Voice PlayMusic(const std::filesystem::path& file, float volume, bool loop);
    Voice PlaySound(const std::filesystem::path& file, float volume, bool loop);
    bool IsMusicVoice(Voice voice) const { return voice != kNoVoice && voice == musicVoice_; }
    std::optional<int> ChannelOf(Voice voice) const;

    std::filesystem::path assetFolder_;
    bool open_ = false;
    bool paused_ = false;
    std::map<std::filesystem::path, Mix_Chunk*> sounds_;
    std::array<Voice, kChannels> channelVoices_{};
    _Mix_Music* music_ = nullptr;  // streamed, so only the current track is held
    Voice musicVoice_ = kNoVoice;
    Voice lastVoice_ = kNoVoice;
};

}  // namespace platform
