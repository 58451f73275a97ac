#pragma once

#include "engine/scene/graphic.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The popup that presents a wheel prize, a seven-day gift or a mission chest. Its only way out is Spin::Claim.
class RewardPopup : public engine::Component {
public:
    static constexpr float kSmallPicture = 0.65f;

    void Bind(engine::Binder& bind) override;
    void Fill(engine::Picture picture, int count, float pictureScale);
    void Present(engine::Picture picture, int count, float pictureScale);

private:
    engine::Ref<engine::Image> _imgReward;
    engine::Ref<engine::Text> _value;
};

// While an object with this is shown, a reward is on its way to the player, and the hub ignores back. Otherwise the
// panel beneath could be closed, and the claim would pay something else.
class PendingReward : public engine::Component {
public:
    static bool Any();

private:
    void OnCreated() override;
};
