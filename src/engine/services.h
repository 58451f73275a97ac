#pragma once

#include <string_view>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "platform/wall_clock.h"

// How game code reaches the platform: engine::Prefs().GetInt("coin").
namespace engine {

// Makes a set of services the current one for as long as it lives. The App holds one.
class ServiceScope {
public:
    explicit ServiceScope(const platform::Services& services);
    ~ServiceScope();
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

private:
    platform::Services services_;
    const platform::Services* outer_;
};

// Throws std::logic_error outside a ServiceScope.
const platform::Services& Services();

inline platform::Preferences& Prefs() { return Services().preferences; }
inline const platform::WallClock& WallClock() { return Services().clock; }
inline const platform::Locale& Locale() { return Services().locale; }
inline const platform::RemoteConfig& RemoteConfig() { return Services().remoteConfig; }
inline bool NetworkReachable() { return Services().network.Reachable(); }
inline void OpenUrl(std::string_view url) { Services().links.Open(url); }
inline void Vibrate() { Services().haptics.Vibrate(); }
inline platform::Acceleration Tilt() { return Services().tilt.Read(); }

}  // namespace engine
