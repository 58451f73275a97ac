/*
 * Passes a request for a rewarded video to the ads control and, when none is ready, tells
 * whichever of three screens exist.
 */
#include "shell/video_offer.h"

#include "battle/game_manager.h"
#include "shell/ads_control.h"
#include "shell/level_select/level_select.h"
#include "shell/menu_control.h"

using namespace engine;

namespace {

void SayOutOfVideo() {
    if (MenuControl::_instance) MenuControl::_instance->OutOfVideo();
    if (SelectMapControll::_instance) SelectMapControll::_instance->OutOfVideo();
    if (GameManager::Instance) GameManager::Instance->OutOfVideo();
}

}  // namespace

void PlayVideo(Component& asker, std::function<void()> reward) {
    if (!AdsControl::RewardedAdReady()) SayOutOfVideo();
    if (!AdsControl::_instance) return;
    // The handler keeps a reference to the asker and tests it first, so the reward is dropped once
    // the asker has gone.
    AdsControl::_instance->ShowRewardedAd([alive = Ref(&asker), reward = std::move(reward)] {
        if (alive) reward();
    });
}
