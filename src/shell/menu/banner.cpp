#include "shell/menu/banner.h"

#include "engine/render/text.h"
#include "shell/localisation.h"
#include "shell/profile_notice.h"

using namespace engine;

ENGINE_COMPONENT(NotificationBanner);

namespace {

// Canvas pixels
constexpr float kHiddenY = 82.7f;
constexpr float kShownY = -48.9f;
constexpr float kBelowNotice = 6;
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

// The banner takes the drop as it slides in, so that it still comes in from beyond the edge.
void NotificationBanner::SetLocal(float obj) {
    slid_ = obj;
    const float share = (kHiddenY - obj) / (kHiddenY - kShownY);
    object().SetLocalPosition(0, obj - share * Drop());
}

// How far below its resting place the banner must stand to keep the notice off its title and words: in canvas pixels.
float NotificationBanner::Drop() const {
    const Object* notice = ProfileNotice::Standing();
    if (notice == nullptr) return 0;
    const Rect plate = notice->worldBounds();
    const Vec2 up(0, (kShownY - object().localPosition().y) / kPixelsPerUnit);
    const Rect resting{object().worldBounds().min + up, object().worldBounds().max + up};
    return plate.Overlaps(resting) ? (resting.max.y - plate.min.y) * kPixelsPerUnit + kBelowNotice : 0;
}
