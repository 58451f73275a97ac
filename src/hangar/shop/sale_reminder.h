#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"
#include "hangar/shop/sale_offers.h"

namespace engine {
class Text;
}

// Counts the defeats in a row on one map, and answers them with advice to upgrade or with a timed offer.
class RemindControl : public engine::Component {
public:
    static inline engine::Instance<RemindControl> _instance;

    void Bind(engine::Binder& bind) override;

    void CheckRemindUpgrade();  // once for each defeat
    bool shown() const { return _remindUpgarde->activeSelf() || _packSale->activeSelf(); }
    void CloseRemind();
    void HideOffer();
    void ResumeCountdown();  // from the offer's stamp, after the background
    void GetCourotine(int time, int target) { Start(Countdown(time, target)); }  // `time` seconds into `target`

    int valuePack = 0;    // the index of the offer on show
    int _targetTime = 0;  // its length in seconds

private:
    void OnCreated() override { _instance = this; }
    void ShowOffer();
    engine::Routine Countdown(int time, int target);

    engine::Ref<engine::Object> _remindUpgarde, _packSale;
    std::array<engine::Ref<engine::Object>, SaleOffer::kCoinGroup + 1> _pages;  // by offer
    std::array<engine::Ref<engine::Text>, SaleOffer::kCoinGroup> _timeText;
    std::vector<engine::Ref<engine::Text>> _timeCoin;
};
