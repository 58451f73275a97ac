#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/audio_device.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "platform/wall_clock.h"

// The services of tests and playtests. Their state is public: a test sets what the game will find, and reads what
// the game has done.
namespace platform {

struct SimulatedClock : WallClock {
    UtcSeconds Now() const override { return milliseconds / 1000; }
    void Set(UtcSeconds moment) { milliseconds = moment * 1000; }
    void Advance(double seconds);

    std::int64_t milliseconds = *ParseStamp("2026-03-10T12:00:00") * 1000;
};

struct SimulatedLocale : Locale {
    std::string Tag() const override { return tag; }
    int UtcOffsetMinutes() const override { return offsetMinutes; }

    std::string tag = "en_US";
    int offsetMinutes = 0;
};

struct SimulatedNetwork : Network {
    bool Reachable() const override { return reachable; }

    bool reachable = true;
};

struct SimulatedRemoteConfig : RemoteConfig {
    int GetInt(std::string_view key) const override;

    std::map<std::string, int, std::less<>> values;
};

struct SimulatedLinks : Links {
    void Launch(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;
};

struct SimulatedHaptics : Haptics {
    void Vibrate() override { ++vibrations; }

    int vibrations = 0;
};

struct SimulatedTilt : TiltSensor {
    Acceleration Read() const override { return acceleration; }

    Acceleration acceleration;
};

struct SimulatedAds : Ads {
    enum class Mode {
        Cards,        // the cards stay up until they are closed, as they do for a player
        Watched,      // every card is watched to its end and closed, in no time
        ClosedEarly,  // every card is closed at once
        Unavailable,  // nothing loads
    };

    void Load(AdKind kind, const std::string& unit) override;
    void Show(AdKind kind) override;

    Mode mode = Mode::Cards;
    std::map<AdKind, int> shown;
};

// A looping voice plays until it is stopped; any other is over at once.
struct SimulatedAudio : AudioDevice {
    struct Playing {
        std::string clip;
        float volume;
    };

    Voice Play(const std::string& clip, float volume, bool loop) override;
    void Stop(Voice voice) override { loops.erase(voice); }
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override { return loops.contains(voice); }
    void SetPaused(bool value) override { paused = value; }

    std::map<std::string, int> heard;  // how often each clip was started at an audible volume
    std::map<Voice, Playing> loops;
    bool paused = false;
    Voice lastVoice = kNoVoice;
};

// A profile in memory whose saves can be made to fail, and which can say that the game began it anew.
struct SimulatedPreferences : Preferences {
    SaveFault saveFault() const override { return fault; }
    bool committed() const override { return fault == SaveFault::none || onlyUnsynced; }
    bool begunAnew() const override { return startedAnew; }

    SaveFault fault = SaveFault::none;
    bool onlyUnsynced = false;  // the fault is of the syncs alone: what was saved is kept
    bool startedAnew = false;
};

struct SimulatedPlatform {
    Services services() {
        return {*preferences, clock, locale, network, remoteConfig, links, haptics, tilt, ads, audio};
    }

    std::unique_ptr<Preferences> preferences = std::make_unique<SimulatedPreferences>();
    SimulatedClock clock;
    SimulatedLocale locale;
    SimulatedNetwork network;
    SimulatedRemoteConfig remoteConfig;
    SimulatedLinks links;
    SimulatedHaptics haptics;
    SimulatedTilt tilt;
    SimulatedAds ads;
    SimulatedAudio audio;
};

}  // namespace platform
