#pragma once

#include <array>
#include <string>

#include "engine/engine.h"

namespace engine {
class Image;
}

// The free-coin panel of the hub and of the level select: the promoted games, and in the hub the five-star popup. Its
// video entry belongs to the screen that it stands on.
class FreecoinControll : public engine::Component {
public:
    static inline engine::Instance<FreecoinControll> _instance;

    void Bind(engine::Binder& bind) override;

    void OpenRate();
    bool CloseRate();  // false if it was not open
    void ClickRate(int i);
    void MoreGame(std::string packageId);  // opens that game's store page, and pays when the player is back
    void GetLinkFanPage(int /*unused*/) { Dismiss(); }
    void Close();
    void Action(float obj) {
        _content->SetLocalPosition(obj, _content->localPosition().y);
    }  // shifts the entries sideways

private:
    static constexpr int kStars = 5;

    void OnCreated() override { _instance = this; }
    void OnEnabled() override { CheckListPopup(); }
    void OnReturn() override;

    void CheckListPopup();
    void LightStars(int count);
    engine::Routine EndRate(int stars);
    void Dismiss();

    engine::Ref<engine::Object> _scrollView, _content;
    engine::Ref<engine::Object> _khungInvite;  // the entry for inviting friends, which is not on offer
    engine::Ref<engine::Object> _popupRate;    // absent on the level select
    std::array<engine::Ref<engine::Image>, kStars> _starImage;
    std::array<engine::Picture, 2> _starSpr;                        // empty, lit
    engine::Ref<engine::Object> _khungLanternvale, _khungQuillrun;  // the entries of the promoted games
    std::string url;                                                // the package id of the one last opened
    bool _checkClickMoreGame = false;                               // its visit has yet to be paid
};
