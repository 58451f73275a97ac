/*
 * Answers the game's questions about the machine through the C library and SDL. Time, locale and
 * network are asked afresh at each call, whereas the configuration is read once, in its
 * constructor. Vibration and tilt open their device in the constructor and close it in the
 * destructor; without a device, Vibrate does nothing and Read returns a default value.
 */
#include "platform/desktop/system.h"

#include <SDL.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace platform {
namespace {

constexpr float kRumbleStrength = 0.7f;
constexpr int kRumbleMilliseconds = 400;

}  // namespace

UtcSeconds SystemClock::Now() const { return std::time(nullptr); }

std::string SystemLocale::Tag() const {
    // The order is POSIX's own precedence, and an empty variable counts as unset. The value is
    // returned raw, for example "de_DE.UTF-8".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return "";
}

int SystemLocale::UtcOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, with summer time included: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

bool SystemNetwork::Reachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        // Loopback is in the mask but not in the expected value, so an interface passes only if it
        // is up, running and not loopback.
        up = (entry->ifa_flags & (IFF_UP | IFF_RUNNING | IFF_LOOPBACK)) == (IFF_UP | IFF_RUNNING);
    }
    freeifaddrs(interfaces);
    return up;
}

ConfigFile::ConfigFile(const std::filesystem::path& path) {
    std::error_code absent;
    if (!std::filesystem::is_regular_file(path, absent)) return;
    std::ifstream file(path);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // With the sign turned into a blank, "speed=3" and "speed = 3" split alike.
        std::ranges::replace(line, '=', ' ');
        std::istringstream words(line);
        std::string key, surplus;
        if (!(words >> key) || key.starts_with('#')) continue;
        // The surplus word catches what a plain integer read would let through: "speed = 3.5"
        // reads 3, then finds ".5" and is refused.
        if (int value = 0; words >> value && !(words >> surplus)) {
            // When a key is repeated, the last valid line wins.
            values_[key] = value;
        } else {
            LogWarning(fmt::format("{}:{}: expected key = integer", path.string(), number));
        }
    }
}

int ConfigFile::GetInt(std::string_view key) const {
    const auto entry = values_.find(key);
    // An absent key cannot be told from one set to 0.
    return entry == values_.end() ? 0 : entry->second;
}

void SystemOpener::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) LogWarning(fmt::format("Cannot open {}: {}", url, SDL_GetError()));
}

Rumble::Rumble() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) device_ = SDL_HapticOpen(0);
    if (device_) SDL_HapticRumbleInit(device_);
}

Rumble::~Rumble() {
    if (device_) SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Rumble::Vibrate() {
    if (device_) SDL_HapticRumblePlay(device_, kRumbleStrength, kRumbleMilliseconds);
}

Accelerometer::Accelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    // A sensor that fails to open leaves sensor_ null, so the search goes on to the next one.
    for (int index = 0; index < SDL_NumSensors() && !sensor_; ++index) {
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(index);
    }
}

Accelerometer::~Accelerometer() {
    if (sensor_) SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// The sensor feels the force that holds the device up; the game wants the direction of gravity.
Acceleration Accelerometer::Read() const {
    float force[2] = {};
    if (!sensor_ || SDL_SensorGetData(sensor_, force, 2) != 0) return {};
    // Dividing by standard gravity turns m/s² into units of g: a force of 9.80665 along y becomes
    // -1.
    return {-force[0] / SDL_STANDARD_GRAVITY, -force[1] / SDL_STANDARD_GRAVITY};
}

}  // namespace platform
