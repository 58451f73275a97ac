/*
 * Moves coins, stamina, the online clock and two box cooldowns between Profile's static fields and
 * the store. Load fills the fields, and until it has run Hold and Save write nothing. From then on
 * AdvanceOneSecond steps the clocks, and Hold stores them with time stamps at each frame's end.
 * Load and Restore add the time since those stamps to the stored progress, so a value and its
 * stamp have to be written together.
 */
#include "shell/profile.h"

#include <algorithm>
#include <array>

#include "engine/app/app.h"
#include "engine/core/math.h"
#include "engine/core/process_state.h"
#include "engine/services.h"
#include "engine/timing/time.h"

using namespace engine;

namespace {

const ProcessState kProfileState{Profile::_coin,
                                 Profile::_stamina,
                                 Profile::_timeRightNow,
                                 Profile::_time,
                                 Profile::_timeStamina,
                                 Profile::_timeNormalBox,
                                 Profile::_timeVideoOpenBox,
                                 Profile::_checkTimeBox,
                                 Profile::_checkTimeVideoOpenBox,
                                 Profile::_countTutorial,
                                 Profile::_loaded,
                                 Profile::_dontShow,
                                 Profile::_checkOpenShop,
                                 Profile::_checkOpenUpgrade,
                                 Profile::_countCreateRate};

// Also marks the first run: IsFirstRun holds for as long as this key is absent.
constexpr const char* kExitStamp = "TimeOutGame";
constexpr const char* kHeldStamp = "TimeHeld";  // when the stored clocks were last true
constexpr const char* kStarterEquipment[] = {"UnlockPlayer0", "UnlockMinigun0", "UnlockMinigun1", "UnlockSidekick3"};

// The online reward that each ten minutes of the day's first hour arm.
constexpr int kMilestoneSeconds = 600;
// Indexed by whole ten-minute blocks: 1200 seconds give 2 and so CheckOnline2, while blocks 0, 4
// and 5 arm nothing.
constexpr std::array<const char*, 7> kMilestones = {nullptr, "CheckOnline1", "CheckOnline2", "CheckOnline3",
                                                    nullptr, nullptr,        "CheckOnline4"};

int SecondsSince(const char* stampKey) { return WallClock().SecondsSince(Prefs().GetString(stampKey)); }

// The time away counts from the last save, or after a kill from the last frame; a profile kept before the clocks
// were held every frame has only the save's stamp.
int SecondsAway() { return SecondsSince(Prefs().HasKey(kHeldStamp) ? kHeldStamp : kExitStamp); }

// One box's cooldown, which matters only while its stock is below 1. The references point at
// Profile's own fields, which is why const methods can change them.
struct BoxCooldown {
    const char* stockKey;
    const char* stampKey;
    const char* progressKey;
    int rate;  // units of progress a second
    float& progress;
    bool& running;

    bool outOfStock() const { return Prefs().GetInt(stockKey) < 1; }
    float ProgressByNow() const {
        // The product is taken in double, so a long absence cannot overflow an int. With 1000
        // stored, a rate of 2 and 300 seconds away, the progress is 1600.
        return static_cast<float>(Prefs().GetInt(progressKey) + static_cast<double>(rate) * SecondsSince(stampKey));
    }

    void Finish() const {
        // Stock is raised only from nothing, so finishing twice does not add a second box.
        if (outOfStock()) Prefs().SetInt(stockKey, 1);
        running = false;
    }
    void Load() const {
        if (!outOfStock()) return;
        progress = ProgressByNow();
        running = true;
        if (progress >= Profile::kHour) Finish();
    }
    void Save() const {
        if (!outOfStock()) return;
        Prefs().SetString(stampKey, WallClock().Stamp());
        Prefs().SetInt(progressKey, Truncate(progress));
    }
    void Restore() const {
        // Grants nothing itself: a running cooldown that is now past the hour is finished by the
        // next Advance, which can then report the box.
        if (outOfStock()) progress = ProgressByNow();
    }
    // True in the second that brings the box.
    bool Advance() const {
        if (!running) return false;
        if (progress > Profile::kHour)
            Finish();
        else
            progress += static_cast<float>(rate);
        return !running;
    }
};

const BoxCooldown kNormalBox{"NormalBox", "TimeNormalBox",         "ValueTimeNormalBox",
                             1,           Profile::_timeNormalBox, Profile::_checkTimeBox};
const BoxCooldown kVideoBox{"VideoOpenBox",         "TimeVideoOpenBox",         "ValueTimeVideoOpenBox",
                            Profile::kVideoBoxRate, Profile::_timeVideoOpenBox, Profile::_checkTimeVideoOpenBox};

// Credits whole periods away, plus one point if the remainder completes the period already begun.
// With 500 seconds begun and 1300 away, two periods pass and the remaining 100 complete a third,
// so three points are added and the new period starts at 0.
void CatchUpStamina() {
    constexpr int kPeriod = Profile::kStaminaPeriod;
    const int away = SecondsAway();
    const int begun = Prefs().GetInt("TimeStamina");
    Profile::_timeStamina = static_cast<float>(SaturatingAdd(away, begun) % kPeriod);
    // Returning here keeps stamina granted above the limit, which the clamp below would cut to 10.
    if (Profile::_stamina >= Profile::kFullStamina) return;

    // Even a moment away can complete the point that was under way.
    const bool completed = begun < kPeriod && away % kPeriod >= kPeriod - std::max(begun, 0);
    const int points = away / kPeriod + (completed ? 1 : 0);
    Profile::_stamina = std::clamp(SaturatingAdd(Profile::_stamina, points), 0, Profile::kFullStamina);
}

void AdvanceStamina() {
    if (Profile::_stamina >= Profile::kFullStamina) {
        // The period is held at zero while stamina is full, so the first point after spending
        // takes the whole 600 seconds.
        Profile::_timeStamina = 0;
    } else if (++Profile::_timeStamina >= Profile::kStaminaPeriod) {
        ++Profile::_stamina;
        Profile::_timeStamina = 0;
    }
}

// True in the second that arms an online reward.
bool AdvanceOnlineClock() {
    // The clock stops at 3601, which keeps the block at 6. A key already above zero is not armed
    // again, so the reward is reported once.
    if (Profile::_time <= Profile::kHour) ++Profile::_time;
    const int reached = Truncate(Profile::_time / kMilestoneSeconds);
    const char* key = reached >= 0 && reached < std::ssize(kMilestones) ? kMilestones[reached] : nullptr;
    if (key == nullptr || Prefs().GetInt(key) > 0) return false;
    Prefs().SetInt(key, 1);
    return true;
}

// Initialised for its side effect, which registers Hold to run at the end of every frame.
const bool kHeldEveryFrame = (App::AtFrameEnd(&Profile::Hold), true);

}  // namespace

bool Profile::IsFirstRun() { return !Prefs().HasKey(kExitStamp); }

void Profile::EndFirstRun() { Prefs().SetString(kExitStamp, WallClock().Stamp()); }

void Profile::ResumeFirstRun() { Prefs().DeleteKey(kExitStamp); }

void Profile::Load() {
    _loaded = true;
    _timeRightNow = Time::realNow();
    _time = Prefs().GetFloat("Time");
    _coin = Prefs().GetInt("coin");
    for (const char* key : kStarterEquipment) Prefs().SetInt(key, 1);

    if (IsFirstRun()) {
        _stamina = kFullStamina;
        Prefs().SetInt("IdMinigunLeft", -1);
    } else {
        // Has to be read before CatchUpStamina, which adds to the value in memory.
        _stamina = Prefs().GetInt("Stamina");
        CatchUpStamina();
    }

    const bool newProfile = !Prefs().HasKey(kNormalBox.stampKey);
    for (const BoxCooldown* box : {&kNormalBox, &kVideoBox}) {
        if (newProfile)
            box->Finish();
        else
            box->Load();
    }
}

void Profile::Save() {
    if (!_loaded) return;
    Hold();
    Prefs().SetString(kExitStamp, WallClock().Stamp());
}

void Profile::Hold() {
    if (!_loaded) return;
    Prefs().SetInt("coin", _coin);
    Prefs().SetFloat("Time", _time);
    Prefs().SetInt("TimeStamina", Truncate(_timeStamina));
    Prefs().SetInt("Stamina", _stamina);
    Prefs().SetString(kHeldStamp, WallClock().Stamp());
    kNormalBox.Save();
    kVideoBox.Save();
}

// Has to run before the next Hold, which would renew the stamps and so wipe out the time away.
// Stamina is not read again, as CatchUpStamina adds to the field.
void Profile::Restore() {
    _coin = Prefs().GetInt("coin");
    kNormalBox.Restore();
    kVideoBox.Restore();
    // The online clock carries on only within the stored day, and otherwise starts again from
    // zero.
    _time = Prefs().GetInt("Day") == WallClock().DayOfMonth() ? Prefs().GetFloat("Time") : 0;
    CatchUpStamina();
}

Profile::Arrivals Profile::AdvanceOneSecond() {
    AdvanceStamina();
    // All three clocks advance on every call, so one second can report several arrivals.
    return {.onlineReward = AdvanceOnlineClock(), .normalBox = kNormalBox.Advance(), .videoBox = kVideoBox.Advance()};
}
