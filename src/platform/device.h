#pragma once

#include <string>
#include <string_view>

// What the game asks about the machine it runs on, and the small things it asks of it.
namespace platform {

class Locale {
public:
    virtual ~Locale() = default;
    virtual std::string Tag() const = 0;       // like "vi_VN"; may be empty
    virtual int UtcOffsetMinutes() const = 0;  // local time minus UTC

    // English names of the languages ("English", "Vietnamese", "Japanese") and regions ("Vietnam", "Thailand",
    // "Japan") that matter to the game; any other is told by its code.
    std::string Language() const;
    std::string Region() const;
    char DecimalMark() const;
};

class Network {
public:
    virtual ~Network() = default;
    virtual bool Reachable() const = 0;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual int GetInt(std::string_view key) const = 0;  // 0 when unknown
};

class Links {
public:
    virtual ~Links() = default;
    // Anything but a plain https address is refused, with an error in the log.
    void Open(std::string_view url);

private:
    virtual void Launch(const std::string& url) = 0;
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Vibrate() = 0;
};

// In g along the screen's axes. The default is a screen held at reading angle, which counts as level.
struct Acceleration {
    float x = 0;
    float y = -0.6f;
};

class TiltSensor {
public:
    virtual ~TiltSensor() = default;
    virtual Acceleration Read() const = 0;
};

}  // namespace platform
