/*
 * Holds one of each desktop service by value, so that they are made and destroyed together, and
 * gathers them into a Services for the game.
 */
#pragma once

#include "platform/ads.h"
#include "platform/desktop/mixer.h"
#include "platform/desktop/system.h"
#include "platform/profile_file.h"
#include "platform/services.h"

namespace platform {

// The services of a player's machine.
struct DesktopPlatform {
    // The settings file is looked for beside the profile: saves/player.dat gives
    // saves/remote.conf.
    DesktopPlatform(const std::filesystem::path& profilePath, const std::filesystem::path& assetFolder)
        : profile(profilePath), remoteConfig(profilePath.parent_path() / "remote.conf"), audio(assetFolder) {}

    Services services() { return {profile, clock, locale, network, remoteConfig, links, haptics, tilt, ads, audio}; }

    ProfileFile profile;
    SystemClock clock;
    SystemLocale locale;
    SystemNetwork network;
    ConfigFile remoteConfig;
    SystemOpener links;
    Rumble haptics;
    Accelerometer tilt;
    Ads ads;
    Mixer audio;
};

}  // namespace platform
