#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/scene/graphic.h"
#include "hangar/equipment.h"

// An item's tile in the hangar's strip of cards, and what the screen shows of the item.
class HangarCard : public engine::Component {
public:
    // One stat by level. A placeholder, which stands for no item, has a single value.
    struct Figures {
        void Bind(engine::Binder& bind);

        std::vector<float> values;
        int fixedPrice = 0;  // shown in place of the price table's
        bool withUnit = true;
    };

    void Bind(engine::Binder& bind) override;
    void Show(bool focused, bool equipped);

    Equipment item{};
    int stars = 0;
    std::vector<Figures> figures;  // in the order of the view's stat rows

private:
    engine::Ref<engine::Object> _overlay, _focus, _padlock, _tick;
    std::vector<engine::Ref<engine::Graphic>> _starImages;
};
