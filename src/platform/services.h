#pragma once

namespace platform {

class Ads;
class AudioDevice;
class Haptics;
class Links;
class Locale;
class Network;
class Preferences;
class RemoteConfig;
class TiltSensor;
class WallClock;

// One of each service, owned by a DesktopPlatform or a SimulatedPlatform.
struct Services {
    Preferences& preferences;
    WallClock& clock;
    Locale& locale;
    Network& network;
    RemoteConfig& remoteConfig;
    Links& links;
    Haptics& haptics;
    TiltSensor& tilt;
    Ads& ads;
    AudioDevice& audio;
};

}  // namespace platform
