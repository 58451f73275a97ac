#pragma once

#include <filesystem>
#include <map>

#include "platform/device.h"
#include "platform/wall_clock.h"

struct _SDL_Haptic;
struct _SDL_Sensor;

// The small services, as a desktop provides them.
namespace platform {

class SystemClock final : public WallClock {
public:
    UtcSeconds Now() const override;
};

class SystemLocale final : public Locale {
public:
    std::string Tag() const override;
    int UtcOffsetMinutes() const override;
};

// Reachable while some interface other than loopback is up.
class SystemNetwork final : public Network {
public:
    bool Reachable() const override;
};

// An optional file of "key = integer" lines. Other lines are skipped, with a warning unless they are # comments.
class ConfigFile final : public RemoteConfig {
public:
    explicit ConfigFile(const std::filesystem::path& path);
    int GetInt(std::string_view key) const override;

private:
    std::map<std::string, int, std::less<>> values_;
};

class SystemOpener final : public Links {
    void Launch(const std::string& url) override;
};

// The first haptic device, if there is one.
class Rumble final : public Haptics {
public:
    Rumble();
    ~Rumble() override;
    Rumble(const Rumble&) = delete;
    void Vibrate() override;

private:
    _SDL_Haptic* device_ = nullptr;
};

// The first accelerometer; level without one.
class Accelerometer final : public TiltSensor {
public:
    Accelerometer();
    ~Accelerometer() override;
    Accelerometer(const Accelerometer&) = delete;
    Acceleration Read() const override;

private:
    _SDL_Sensor* sensor_ = nullptr;
};

}  // namespace platform
