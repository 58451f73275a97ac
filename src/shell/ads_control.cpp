/*
 * Loads, shows and reloads the three kinds of ads, and pays the reward of a watched clip. Showing
 * a clip stores the caller's reward in action; the service's Rewarded notice then only raises
 * rewardPending_, and RunEarnedReward pays when it finds both. That method is called from the hook
 * under a covering ad, from each frame and from the quit, and whichever comes first takes the
 * reward.
 */
#include "shell/ads_control.h"

#include <utility>

#include "engine/app/app.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "platform/ads.h"

using namespace engine;
using platform::AdEvent;
using platform::AdKind;

ENGINE_COMPONENT(AdsControl);

namespace {

constexpr double kInterstitialReloadSeconds = 3;
constexpr double kVideoReloadSeconds = 5;

struct LogLine {
    AdKind kind;
    AdEvent event;
    const char* text;  // followed by the notice's message
};

// A notice whose kind and event have no entry here is not logged, but OnAdNotice still acts on it.
constexpr LogLine kLogLines[] = {
    {AdKind::Banner, AdEvent::Loaded, "HandleAdLoaded event received"},
    {AdKind::Banner, AdEvent::FailedToLoad, "HandleFailedToReceiveAd event received with message: "},
    {AdKind::Banner, AdEvent::Opened, "HandleAdOpened event received"},
    {AdKind::Banner, AdEvent::Closed, "HandleAdClosed event received"},
    {AdKind::Interstitial, AdEvent::Loaded, "HandleInterstitialLoaded event received"},
    {AdKind::Interstitial, AdEvent::FailedToLoad, "HandleInterstitialFailedToLoad event received with message: "},
    {AdKind::Interstitial, AdEvent::Opened, "HandleInterstitialOpened event received"},
    {AdKind::Interstitial, AdEvent::Closed, "HandleInterstitialClosed event received"},
    {AdKind::Rewarded, AdEvent::Loaded, "HandleRewardedAdLoaded event received"},
    {AdKind::Rewarded, AdEvent::FailedToLoad, "HandleRewardedAdFailedToLoad event received with message: "},
    {AdKind::Rewarded, AdEvent::Opened, "HandleRewardedAdOpening event received"},
    {AdKind::Rewarded, AdEvent::FailedToShow, "HandleRewardedAdFailedToShow event received with message: "},
    {AdKind::Rewarded, AdEvent::Rewarded, "HandleRewardedAdRewarded event received for "},
    {AdKind::Rewarded, AdEvent::Closed, "HandleRewardedAdClosed event received"},
};

platform::Ads& Ads() { return Services().ads; }

// A clip's reward is paid as its card reads "Reward earned!", and not only once the card is closed, so that no way out
// of the card can lose it.
const bool kPaidUnderTheCard = (App::UnderAd([] {
                                    // The hook is set during static initialisation, before any
                                    // AdsControl exists, so it looks the instance up at each call.
                                    if (AdsControl::_instance) AdsControl::_instance->RunEarnedReward();
                                }),
                                true);

}  // namespace

void AdsControl::Bind(Binder& bind) {
    bind.Required("appID", appID);
    bind.Required("banner", banner);
    bind.Required("full", full);
    bind.Required("video", video);
}

void AdsControl::OnCreated() {
    // A later copy destroys itself, so the first one keeps its stored reward and its pending flag
    // through a change of scene.
    if (_instance) return object().Destroy();
    _instance = this;
    object().PersistAcrossScenes();
}

void AdsControl::OnFirstFrame() {
    Ads().Initialize(appID, [self = Ref<AdsControl>(this)](const platform::AdNotice& notice) {
        if (self) self->OnAdNotice(notice);
    });
    // RemoveAds set to 1 spares the player the banner and the interstitial. Clips are still
    // loaded, because the player chooses to watch those for a reward.
    if (GetActiveADS()) {
        RequestBanner();
        RequestInterstitial();
    }
    CreateAndLoadRewardedAd();
}

void AdsControl::OnFrame() { RunEarnedReward(); }

bool AdsControl::GetActiveADS() { return Prefs().GetInt("RemoveAds") != 1; }

void AdsControl::RequestBanner() { Ads().Load(AdKind::Banner, banner); }

void AdsControl::RequestInterstitial() { Ads().Load(AdKind::Interstitial, full); }

void AdsControl::CreateAndLoadRewardedAd() { Ads().Load(AdKind::Rewarded, video); }

void AdsControl::ShowBanner() {
    if (Ads().IsLoaded(AdKind::Banner)) Ads().Show(AdKind::Banner);
}

void AdsControl::HideBanner() { Ads().HideBanner(); }

void AdsControl::ShowInterstitial() {
    if (!Ads().IsLoaded(AdKind::Interstitial)) return platform::LogInfo("Interstitial is not ready yet");
    Ads().Show(AdKind::Interstitial);
    Defer(kInterstitialReloadSeconds, &AdsControl::RequestInterstitial);
}

bool AdsControl::RewardedAdReady() { return Ads().IsLoaded(AdKind::Rewarded); }

void AdsControl::ShowRewardedAd(std::function<void()> reward) {
    // The early return leaves action as it was: this reward is dropped, and one stored before it
    // stays.
    if (!RewardedAdReady()) return platform::LogInfo("Rewarded ad is not ready yet");
    // Stored before the ad is shown, so that it is in place however soon the Rewarded notice
    // comes. It replaces the reward of an earlier clip that was never earned.
    action = std::move(reward);
    Ads().Show(AdKind::Rewarded);
    Defer(kVideoReloadSeconds, &AdsControl::CreateAndLoadRewardedAd);
}

void AdsControl::OnAdNotice(const platform::AdNotice& notice) {
    for (const LogLine& line : kLogLines) {
        if (line.kind == notice.kind && line.event == notice.event) platform::LogInfo(line.text + notice.message);
    }
    // Only the flag is set here, because this may not be the frame loop's thread, and the reward
    // may touch anything in the game.
    if (notice.event == AdEvent::Rewarded) rewardPending_ = true;
}

void AdsControl::RunEarnedReward() {
    // Taking the flag and emptying action before the call means that a second caller finds nothing
    // to pay. It also lets the reward itself ask for another clip, whose new action is then not
    // wiped afterwards.
    if (rewardPending_.exchange(false) && action) std::exchange(action, nullptr)();
}
