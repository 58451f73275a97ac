// The banner that slides in from the top edge, and the short notice in the middle of the screen.

#include <optional>

#include "engine/render/text.h"
#include "engine/services.h"
#include "shell/audio_control.h"
#include "shell/figures.h"
#include "shell/localisation.h"
#include "shell/menu/banner.h"
#include "shell/menu_control.h"

using namespace engine;

namespace {

// Looked up by mission number, so the order counts: 0 is the first enemy goal, 5 is "Kill 1 Mini
// Boss" and 11 is "Kill 2 Boss".
constexpr std::array kCombatMissions = {
    "Destroy 10/10 enemies",   "Destroy 20/20 enemies", "Destroy 30/30 enemies", "Destroy 50/50 enemies",
    "Destroy 100/100 enemies", "Kill 1 Mini Boss",      "Kill 2 Mini Boss",      "Kill 3 Mini Boss",
    "Kill 4 Mini Boss",        "Kill 5 Mini Boss",      "Kill 1 Boss",           "Kill 2 Boss"};

// The two special codes are tested before the table, so they would win over a mission with the
// same number. What lies outside 0 to 11, negatives included, goes on to MissionLine.
std::optional<std::string> BannerLine(int i) {
    if (i == NotificationBanner::kPack) return CustomLocalization::Get(257);
    if (i == NotificationBanner::kSlot) return CustomLocalization::Get(262);
    if (i >= 0 && i < std::ssize(kCombatMissions)) return kCombatMissions[i];
    return NotificationBanner::MissionLine(i);
}

}  // namespace

void MenuControl::BindNotices(Binder& bind) {
    bind.Required("_notiMission", _notiMission);
    bind.Required("_panelComingSoon", _panelComingSoon);
    bind.Required("_textComingSoon", _textComingSoon);
    bind.Action("ComingSoon", &MenuControl::ComingSoon);
    bind.Action("OutOfVideo", &MenuControl::OutOfVideo);
}

void MenuControl::CallNotiMission(int i, const std::string& name) { _notiMission->Announce(name, BannerLine(i)); }

void MenuControl::ShowNotice(const std::string& text) {
    // One panel and one text serve both notices below, so a new notice replaces the words of one
    // still on show.
    _textComingSoon->SetText(text);
    _panelComingSoon->Restart("ComingSoon");
}

void MenuControl::ComingSoon() {
    PlayClick();
    ShowNotice(CustomLocalization::Get(61));
}

// Plays no click of its own, unlike ComingSoon.
void MenuControl::OutOfVideo() { ShowNotice(CustomLocalization::Get(64)); }

// The decimal mark comes from the locale, so the same number can read "1.5K" or "1,5K".
std::string MenuControl::xxx(float index) { return ShortNumber(index, Locale().DecimalMark()); }
