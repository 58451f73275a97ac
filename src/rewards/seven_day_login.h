#pragma once

#include <array>

#include "engine/engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class RewardPopup;

// The strip of gifts for the first seven days on which the player visits.
class Longin7Days : public engine::Component {
public:
    static constexpr int kDays = 7;

    static inline engine::Instance<Longin7Days> _instance;

    void Bind(engine::Binder& bind) override;

    void CheckReward();  // redraws
    void Claim();        // pays today's gift, and presents it in the reward popup

private:
    void PayToday();
    template <class T>
    using PerDay = std::array<T, kDays>;

    void OnCreated() override;
    void OnEnabled() override;

    int _id = 0;  // today's cell
    PerDay<engine::Ref<engine::Object>> _listDay, _tich /* ticks */;
    PerDay<engine::Ref<engine::Text>> _giftText;
    PerDay<engine::Picture> _rewardSpr;
    engine::Ref<engine::Image> _nextDay;  // the marker of today's cell
    engine::Ref<engine::Animator> _claimBt;
    engine::Ref<RewardPopup> _panelRewardSpin;
};
