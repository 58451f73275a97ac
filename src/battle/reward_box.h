#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/scene/graphic.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One row of a box's odds: it holds for the draws from the row before it up to `below`.
struct BoxPrize {
    static constexpr int kCoins = -1;
    static constexpr float kHighestDraw = 10;

    static BoxPrize Silver(float draw);
    static BoxPrize Golden(float draw, int goldenBoxesEver);  // counting this one; every tenth is richer

    float below;
    int item = kCoins;  // or the boost item that it gives
    int leastCoins = 0;
    int mostCoins = 0;
};

// A slot of the end screen that holds a box picked up in the battle. A golden one opens only after a video.
class BoxInGame : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    void ClickMe();

    bool _isGold = false;
    bool _check = false;  // opened, or waiting for the answer to its video offer; taps are ignored

private:
    void ClickGoldenBox(float ratio);
    void Open(const BoxPrize& prize);

    int index = 0;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Image> _itemImg;
    std::vector<engine::Picture> _itemSpr;
    engine::Ref<engine::Object> _partical;  // the opening effect
};
