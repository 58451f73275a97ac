#include "shell/menu/banner.h"

#include "engine/render/text.h"
#include "shell/localisation.h"

using namespace engine;

ENGINE_COMPONENT(NotificationBanner);

namespace {

constexpr float kHiddenY = 82.7f;
constexpr float kShownY = -48.9f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kReadingSeconds = 2;

constexpr int kMissionCompleteText = 97;
constexpr int kFirstMissionText = 113;
constexpr int kLastMission = 44;

}  // namespace

std::optional<std::string> NotificationBanner::MissionLine(int id) {
    if (id < 0 || id > kLastMission) return std::nullopt;
    return CustomLocalization::Get(kFirstMissionText + id);
}

void NotificationBanner::Bind(Binder& bind) {
    bind.Required("_nameNoti", _nameNoti);
    bind.Required("_edit", _edit);
}

void NotificationBanner::Announce(const std::string& name, const std::optional<std::string>& line) {
    _nameNoti->SetText(name.empty() ? CustomLocalization::Get(kMissionCompleteText) : name);
    if (line) _edit->SetText(*line);
    Slide(kHiddenY, kShownY).Then([this] { EndNoti(); });
}

Routine NotificationBanner::CloseNotiMission() {
    co_await Wait(kReadingSeconds);
    Slide(kShownY, kHiddenY);
}

Tween& NotificationBanner::Slide(float from, float to) {
    return TweenValue(from, to, kSlideSeconds, [this](float y) { SetLocal(y); });
}

void NotificationBanner::SetLocal(float obj) { object().SetLocalPosition(0, obj); }
