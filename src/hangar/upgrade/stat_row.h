#pragma once

#include <string>
#include <vector>

#include "hangar/upgrade/card.h"

namespace engine {
class Text;
}

// One stat of the focused item: its value, its level bar, and the button with the price of the next level.
class StatRow : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    void Show(Equipment item, const HangarCard::Figures& figures);
    void Celebrate();  // a level was bought
    int PriceAt(int level) const { return engine::At(_prices, level); }

    Stat stat = Stat::attack;

private:
    void ShowBar(int level);
    std::string Unit() const;

    std::vector<int> _prices;  // of the next level, by the present one
    engine::Ref<engine::Text> _value, _level, _price;
    engine::Ref<engine::Object> _button, _coin;
    engine::Ref<engine::Animator> _flash;
    std::vector<engine::Ref<engine::Graphic>> _segments;
    engine::Picture _blue, _white, _purple;
};
