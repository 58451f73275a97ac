// The banner that slides in from the top edge, and the short notice in the middle of the screen.

#include <optional>

#include "engine/render/text.h"
#include "shell/audio_control.h"
#include "shell/figures.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"

using namespace engine;

namespace {

constexpr Vec3 kBannerHidden{0, 82.7f, 0};
constexpr Vec3 kBannerShown{0, -48.9f, 0};
constexpr float kSlideSeconds = 0.3f;
constexpr float kReadingSeconds = 2;

constexpr std::array kCombatMissions = {
    "Destroy 10/10 enemies",   "Destroy 20/20 enemies", "Destroy 30/30 enemies", "Destroy 50/50 enemies",
    "Destroy 100/100 enemies", "Kill 1 Mini Boss",      "Kill 2 Mini Boss",      "Kill 3 Mini Boss",
    "Kill 4 Mini Boss",        "Kill 5 Mini Boss",      "Kill 1 Boss",           "Kill 2 Boss"};
constexpr int kLastBannerMission = 44;
constexpr int kFirstMissionText = 113;

std::optional<std::string> BannerText(int i) {
    if (i == MenuControl::kPackBanner) return CustomLocalization::Get(257);
    if (i == MenuControl::kSlotBanner) return CustomLocalization::Get(262);
    if (i < 0 || i > kLastBannerMission) return std::nullopt;
    return i < std::ssize(kCombatMissions) ? kCombatMissions[i] : CustomLocalization::Get(kFirstMissionText + i);
}

}  // namespace

void MenuControl::BindNotices(Binder& bind) {
    bind.Required("_notiMission", _notiMission);
    bind.Required("_nameNoti", _nameNoti);
    bind.Required("_edit", _edit);
    bind.Required("_panelComingSoon", _panelComingSoon);
    bind.Required("_textComingSoon", _textComingSoon);
    bind.Action("ComingSoon", &MenuControl::ComingSoon);
    bind.Action("OutOfVideo", &MenuControl::OutOfVideo);
}

// The tweens run on the banner: on the controller, a payment would cancel them and strand it on screen.
void MenuControl::CallNotiMission(int i, const std::string& name) {
    _nameNoti->SetText(name.empty() ? CustomLocalization::Get(97) : name);
    if (const auto text = BannerText(i)) _edit->SetText(*text);
    _notiMission->SetLocalPosition(kBannerHidden);
    TweenLocalPosition(*_notiMission, kBannerShown, kSlideSeconds).Then([this] { Start(EndNoti()); });
}

Routine MenuControl::EndNoti() {
    co_await Wait(kReadingSeconds);
    TweenLocalPosition(*_notiMission, kBannerHidden, kSlideSeconds);
}

void MenuControl::ShowNotice(const std::string& text) {
    _textComingSoon->SetText(text);
    _panelComingSoon->Restart("ComingSoon");
}

void MenuControl::ComingSoon() {
    PlayClick();
    ShowNotice(CustomLocalization::Get(61));
}

void MenuControl::OutOfVideo() { ShowNotice(CustomLocalization::Get(64)); }

std::string MenuControl::xxx(float index) { return ShortNumber(index); }
