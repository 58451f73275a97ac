#pragma once

#include <array>

#include "engine/engine.h"
#include "rewards/claim_button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Four sums of coins for time spent in the game in one day. The profile's tick arms them, and each pays once for good.
class OnLineReward : public engine::Component {
public:
    static constexpr int kSlots = 4;

    void Bind(engine::Binder& bind) override;

    void ClaimOnLine(int i);
    void X2Video(int i);
    void Close();

private:
    template <class T>
    using PerSlot = std::array<T, kSlots>;

    void OnEnabled() override;
    void OnFrame() override;

    engine::Routine CheckTimeOnline();
    void DrawSlots();
    void Action(int i) { GetReward(i, 2); }  // its doubling video was watched
    void GetReward(int i, int multiplier);

    PerSlot<int> _onlineRewardValue;
    PerSlot<engine::Ref<engine::Image>> _btClaimOnline;
    PerSlot<engine::Ref<engine::Object>> _tick;
    PerSlot<engine::Ref<engine::Animator>> _x2Video;
    ClaimLooks _claimLooks;
    engine::Ref<engine::Text> _onlineTime;
    engine::Ref<engine::Image> _dial;  // fills over the hour
};
