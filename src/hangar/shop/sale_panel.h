#pragma once

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/scene/graphic.h"
#include "hangar/shop/sale_offers.h"

namespace engine {
class Text;
}

// The hub's sale panel: the starter pack, then a page with a countdown for each sale pack on offer.
class SaleControl : public engine::Component {
public:
    static constexpr int kStarterPack = 1;  // for BuyPack
    static constexpr int kTimedPages = SaleOffer::kCoinGroup;

    static inline engine::Instance<SaleControl> _instance;

    void Bind(engine::Binder& bind) override;

    void Next() { SetIndexPack(_index + 1); }
    void Prev() { SetIndexPack(_index - 1); }
    void SetIndexPack(int i);  // among the visible pages
    void ClickPack(const std::string& id);
    void BuyPack(int idPack);  // for GrantControl
    void Close();

private:
    void OnCreated() override { _instance = this; }
    void OnEnabled() override;
    void OnReturn() override { StartCountdowns(); }
    void OnFrame() override;

    void StartCountdowns();
    engine::Routine Countdown(SaleOffer offer);
    engine::Routine TakeIfTapped(std::string id);
    int VisiblePages() const;
    void Repaginate();

    engine::Ref<engine::Object> _list, _arrowLeft, _arrowRight;
    std::array<engine::Ref<engine::Object>, kTimedPages + 1> _pack;
    std::array<engine::Ref<engine::Text>, kTimedPages> _textTimeSale;
    std::array<engine::Ref<engine::Graphic>, kTimedPages + 1> _circle;
    std::array<engine::Picture, 2> _circleSpr;  // another page, the current one

    int _index = 0;
    std::optional<float> _firstTouch;  // world x of a press that began while the panel was open
    bool _checkClickPack = false;      // the last press was a tap, not a swipe
};
