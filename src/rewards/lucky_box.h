#pragma once

#include <array>

#include "engine/engine.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

// The box tab of the lucky-spin panel. A box pays as it is opened; the result panel only shows what was in it.
class LuckyBox : public engine::Component {
public:
    static constexpr int kItemKinds = 6;
    using Tally = std::array<int, 1 + kItemKinds>;  // the coins, then the number of each item

    // What a kind of box can hold. All bounds are included.
    struct Odds {
        int fewestCoins, mostCoins;   // of one prize
        int lowestRoll, highestRoll;  // another prize follows while a roll reaches the number drawn so far
    };
    static constexpr Odds kNormal{1000, 1999, 0, 1};
    static constexpr Odds kEpic{5000, 19999, 5, 7};

    static inline engine::Instance<LuckyBox> _instance;

    static Tally Draw(const Odds& odds, engine::RandomStream& random);

    void Bind(engine::Binder& bind) override;

    // With none in stock, these show where to get one.
    void OpenNormalBox();
    void OpenEpicBox();
    void BuyNormalBox(int id);  // 0 for coins, 1 for a video

private:
    void OnCreated() override { _instance = this; }
    void OnEnabled() override;
    void OnFrame() override;

    void Open(const char* stockKey, const Odds& odds, engine::Name flourish);
    void SetReward(const Tally& list);
    void OpenAcquiredBox();
    void Action2();  // the video was watched
    void CheckNormalBox();
    void CheckEpicBox();

    engine::Ref<engine::Object> _panelClickBox, _panelBuyEpicBox;  // the offers of normal and of epic boxes
    engine::Ref<engine::Object> _panelOutOfCoin, _btVideoBox;
    engine::Ref<engine::Animator> _panelOpen;
    engine::Ref<engine::AudioSource> _openSound;
    std::array<engine::Ref<engine::Object>, 1 + kItemKinds> _reward;
    std::array<engine::Ref<engine::Text>, 1 + kItemKinds> _valueRewardBox;

    engine::Ref<engine::Image> _btOpenNormalBox, _btOpenEpicBox;
    std::array<engine::Picture, 2> _btSprite;  // in stock, none
    engine::Ref<engine::Text> _textBtNormal, _textBtEpic, _countNormalBox, _countEpicBox;
    engine::Ref<engine::Object> _khungTextNormal, _khungTextEpic;  // the frames of the counts
    engine::Ref<engine::Object> _freeIn;                           // the frame of the free box's countdown
    engine::Ref<engine::Text> _timeNormalBox, _timeVideoBox;
};
