#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class RewardPopup;

// The lucky-spin panel, with the wheel on one tab and the lucky boxes on the other. It also answers the claim button
// of the reward popup, whoever filled that.
class Spin : public engine::Component {
public:
    static constexpr int kSectors = 12;

    static inline engine::Instance<Spin> _instance;

    static int SectorOfRoll(int roll);  // a roll is 0 to 99

    void Bind(engine::Binder& bind) override;

    void CheckSpin();
    void OpenSpin();
    void OpenBox();
    void ClickSpin();
    void OpenPanelBuySpin() { _panelOutOfSpin->Show(); }
    void VideoFreeSpin();
    void BuySpinCoin(int index);  // index is the price
    void Claim();
    void DisAblePopup();  // closes the panel's top-most popup

private:
    void OnCreated() override;
    void OnEnabled() override;

    void RandomRewardSpin();
    void SetRotation(float angle) { _circle->SetLocalAngles({0, 0, angle}); }
    void TurnTo(float angle);  // with a tick for each spoke that passes the pointer
    void EndSpin();
    void EndAnim();
    engine::Routine DisableAnim();
    void Action1() { AddSpins(1); }  // the video was watched
    void AddSpins(int count);
    void PayPrize();

    engine::Ref<engine::Object> _circle;
    float _otherAngle = 0;  // the wheel's angle with sector 0 under the pointer, whole turns included
    int b = 0;              // the sector drawn last
    std::array<engine::Ref<engine::Image>, kSectors> _sectorPicture;
    std::array<engine::Ref<engine::Text>, kSectors> _sectorCount;
    std::vector<engine::Picture> _rewardSprite;
    engine::Ref<engine::Animator> _anim, _animButtonSpin;
    engine::Ref<engine::Text> _countSpin;
    engine::Ref<engine::Object> _block, _panelSpin, _panelBox, _panelOutOfSpin, _panelOutOfCoin;
    engine::Ref<RewardPopup> _panelRewardEpicbox;
    engine::Ref<engine::Object> _panelOpen, _panelClickBox, _panelBuyEpicBox;  // the box tab's popups
};
