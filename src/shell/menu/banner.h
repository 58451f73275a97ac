#pragma once

#include <optional>
#include <string>

#include "engine/engine.h"

namespace engine {
class Text;
}

// The card that slides in from the top edge of the hub or of a battle (template "banner"). Its tweens are its own, so
// that a payment, which cancels those of its screen, cannot strand it there. Where the profile's notice stands in its
// way, it comes to rest below the notice, which stays where it is.
class NotificationBanner : public engine::Component {
public:
    // Below this, a banner's number is the id of a completed mission.
    static constexpr int kPack = 100;
    static constexpr int kSlot = 101;

    static std::optional<std::string> MissionLine(int id);

    void Bind(engine::Binder& bind) override;
    // An empty name reads "Mission complete!". Without a line, the last one stays.
    void Announce(const std::string& name, const std::optional<std::string>& line);

private:
    // The notice may come, go or move while the banner shows.
    void OnFrame() override {
        if (slid_) SetLocal(*slid_);
    }
    engine::Tween& Slide(float from, float to);
    void SetLocal(float obj);
    float Drop() const;
    void EndNoti() { Start(CloseNotiMission()); }
    engine::Routine CloseNotiMission();

    engine::Ref<engine::Text> _nameNoti, _edit;
    std::optional<float> slid_;  // canvas pixels from the top edge, as far as the last slide has come
};
