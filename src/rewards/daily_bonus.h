#pragma once

#include <array>

#include "engine/engine.h"
#include "rewards/claim_button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The calendar of 28 gifts, one a day. It waits for a player who stays away, and starts over after the last.
class DailyBonusControl : public engine::Component {
public:
    static constexpr int kDays = 28;

    void Bind(engine::Binder& bind) override;

    void BtClaim();
    void X2Video();
    void CombackNextDay(int i);  // answers a tap on cell i with a hint

private:
    template <class T>
    using PerDay = std::array<T, kDays>;
    static constexpr int kGiftPictures = 11;

    void OnCreated() override;
    void OnEnabled() override { CheckDay(); }

    void CheckDay();
    void Redraw();
    bool CanDouble() const;
    void Action();  // the doubling video was watched
    void GetReward(int multiplier);
    void Present(int picture, int count, int coins);

    int id = 0;          // today's cell
    PerDay<int> _price;  // coins or a count; on the day of an unlock, the coins for a player who has it already
    std::vector<engine::Picture> _itemSprite;

    PerDay<engine::Ref<engine::Object>> _day, _black /* covers */;
    PerDay<engine::Ref<engine::Image>> _picture;
    PerDay<engine::Ref<engine::Text>> _text;
    engine::Ref<engine::Object> _nextDay;  // the marker of today's cell
    engine::Ref<engine::Image> _btClaim;
    ClaimLooks _claimLooks;
    engine::Ref<engine::Animator> _animButtonClaim;  // of the doubling button

    // The bonus popup, which also presents a new player's wing-gun slot
    engine::Ref<engine::Object> _popupReward, _miniGun1Reward, _itemParentObj, _parentItem, _parentMoreCoin;
    engine::Ref<engine::Image> _itemReward;
    engine::Ref<engine::Text> _valueItemReward, _valueMoreCoin;
};
