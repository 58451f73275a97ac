#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace platform {
struct AdNotice;
}

// The game's one door to the ads service. It persists across scenes, and skips an ad that is not loaded.
class AdsControl final : public engine::Component {
public:
    static inline engine::Instance<AdsControl> _instance;

    void Bind(engine::Binder& bind) override;

    void ShowBanner();
    void HideBanner();
    // Callers leave this out once the player has had the ads removed.
    void ShowInterstitial();
    static bool RewardedAdReady();
    // Runs `reward` once, on the frame loop, if the player watches the video to its end.
    void ShowRewardedAd(std::function<void()> reward);
    // Runs the reward of the video watched to its end, once: under its card, on the next frame, or at the quit.
    void RunEarnedReward();

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnQuit() override { RunEarnedReward(); }

    static bool GetActiveADS();
    void RequestBanner();
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    void OnAdNotice(const platform::AdNotice& notice);

    std::string appID;
    std::string banner;  // the three ad unit ids
    std::string full;
    std::string video;
    std::function<void()> action;
    std::atomic<bool> rewardPending_ = false;  // an ads service may report from a thread of its own
};
