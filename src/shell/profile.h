#pragma once

// What every scene shares of the player's state. The game reaches it as MenuControl::_coin and so on. It lives in
// memory, and the store holds it as it stands at the end of every frame, so that a kill loses no more than the frame
// under way. The save on going to the background or quitting adds the stamp that ends the first run.
struct Profile {
    static constexpr int kFullStamina = 10;  // regeneration stops here; grants may go above it
    static constexpr int kStaminaPeriod = 600;
    static constexpr int kHour = 3600;       // the end of the online clock and of both box cooldowns
    static constexpr int kVideoBoxRate = 2;  // its cooldown counts half seconds

    static inline int _coin = 0;
    static inline int _stamina = 0;
    static inline double _timeRightNow = 0;  // real time of the last tick
    static inline float _time = 0;           // seconds in front today
    static inline float _timeStamina = 0;    // seconds into the stamina period
    static inline float _timeNormalBox = 0;
    static inline float _timeVideoOpenBox = 0;
    static inline bool _checkTimeBox = false;  // the normal box is cooling down
    static inline bool _checkTimeVideoOpenBox = false;
    static inline int _countTutorial = 0;
    static inline bool _loaded = false;  // until the launch load, the store holds more than memory does

    // What the next entry into the hub should do.
    static inline bool _dontShow = false;  // skip the day's popups
    static inline bool _checkOpenShop = false;
    static inline bool _checkOpenUpgrade = false;
    static inline int _countCreateRate = 0;  // returns from battle while the game is not rated

    static bool IsFirstRun();
    static void EndFirstRun();
    static void ResumeFirstRun();  // which every Save ends

    // At launch: reads the profile, credits the time away and sets up a new player.
    static void Load();
    static void Save();
    // Writes the wallet, stamina and clocks with the moment they were true. Runs at the end of every frame.
    static void Hold();
    // After the background: credits the time since the last Save.
    static void Restore();

    // What became claimable in a second.
    struct Arrivals {
        bool onlineReward = false;
        bool normalBox = false;
        bool videoBox = false;
    };
    static Arrivals AdvanceOneSecond();
};
