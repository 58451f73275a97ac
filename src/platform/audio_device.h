#pragma once

#include <string>

namespace platform {

// Plays clips, named by folder and stem: "sounds/click", "music/menu". One piece of music plays at a time.
class AudioDevice {
public:
    using Voice = int;  // one playing of a clip; never reused
    static constexpr Voice kNoVoice = 0;

    virtual ~AudioDevice() = default;
    virtual Voice Play(const std::string& clip, float volume, bool loop) = 0;

    // A voice that has ended is ignored.
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;

    virtual void SetPaused(bool paused) = 0;  // holds every voice where it is
};

inline bool IsMusic(const std::string& clip) { return clip.starts_with("music/"); }

// Relative to the assets folder.
inline std::string ClipFile(const std::string& clip) { return clip + (IsMusic(clip) ? ".ogg" : ".wav"); }

}  // namespace platform
