#include "engine/timing/time.h"
#include "shell/ads_control.h"
#include "shell/profile.h"
#include "support/game_test.h"

namespace {

using engine::Time;
using platform::AdKind;
using Mode = platform::SimulatedAds::Mode;

class Ads : public GameTest {
protected:
    void Start(Mode mode) {
        platform().ads.mode = mode;
        LoadObjects("<use template='ads_control'/>");
    }
    void OfferVideo(int reward = 1) {
        AdsControl::_instance->ShowRewardedAd([this, reward] { earned += reward; });
    }
    int shown(AdKind kind) { return platform().ads.shown[kind]; }

    int earned = 0;
};

// The reward is the player's as the card reads "Reward earned!": no way out of the card can lose it.
TEST_F(Ads, AWatchedVideoPaysOnceAsItsCardReadsEarnedEvenWhilePaused) {
    Start(Mode::Cards);
    Time::scale = 0;
    OfferVideo();
    Wait(4.9);
    EXPECT_EQ(earned, 0);
    Wait(0.2);
    EXPECT_TRUE(Shown("AdEarned"));
    EXPECT_EQ(earned, 1);
    Tap("AdCollect");
    Wait(1);
    EXPECT_EQ(earned, 1);
}

// Each card closed at once, since frames, and so the wrapper's clock, stand still under one.
TEST_F(Ads, TheNextVideoIsReadyAfterFiveSecondsAndTheNextInterstitialAfterThree) {
    Start(Mode::Watched);
    const auto showBoth = [&](int reward) {
        OfferVideo(reward);
        AdsControl::_instance->ShowInterstitial();
    };
    showBoth(1);
    Wait(2.9);
    showBoth(10);
    EXPECT_EQ(shown(AdKind::Interstitial), 1);
    Wait(0.2);
    showBoth(100);
    EXPECT_EQ(shown(AdKind::Interstitial), 2);
    Wait(2);
    showBoth(1000);
    Step();
    EXPECT_EQ(earned, 1001);
}

TEST_F(Ads, AVideoThatDidNotLoadPaysNothing) {
    Start(Mode::Unavailable);
    OfferVideo();
    Wait(6);
    EXPECT_EQ(earned, 0);
}

TEST_F(Ads, RemovingAdsLeavesOnlyTheVideos) {
    prefs().SetInt("RemoveAds", 1);
    Start(Mode::Cards);
    AdsControl::_instance->ShowBanner();
    AdsControl::_instance->ShowInterstitial();
    OfferVideo();
    WatchAd();
    EXPECT_EQ(shown(AdKind::Banner) + shown(AdKind::Interstitial), 0);
    EXPECT_EQ(earned, 1);
}

TEST_F(Ads, TheBannerOutlivesASceneThatBringsASecondWrapper) {
    Start(Mode::Cards);
    EXPECT_FALSE(Shown("AdBanner"));
    AdsControl::_instance->ShowBanner();
    Start(Mode::Cards);
    EXPECT_TRUE(Shown("AdBanner"));
    AdsControl::_instance->HideBanner();
    EXPECT_FALSE(Shown("AdBanner"));
}

TEST_F(Ads, FramesStandStillUnderACardUntilItIsClosed) {
    Start(Mode::Cards);
    const auto frame = Time::frame();
    AdsControl::_instance->ShowInterstitial();
    Wait(10);
    Back();
    EXPECT_EQ(Time::frame(), frame);
    EXPECT_FALSE(Shown("AdInterstitial"));
    Step();
    EXPECT_EQ(Time::frame(), frame + 1);
}

TEST_F(Ads, AClipPaysOnlyIfItRanItsFiveSeconds) {
    Start(Mode::Cards);
    OfferVideo(1);
    Wait(4.9);
    Tap("AdClose");
    Wait(5.1);
    EXPECT_EQ(earned, 0);

    OfferVideo(10);
    Wait(5.3);
    Tap("AdCollect");
    Step();
    EXPECT_EQ(earned, 10);
}

TEST_F(Ads, QuittingOnAFinishedClipStillPays) {
    Start(Mode::Cards);
    OfferVideo();
    Wait(5);
    Quit();
    EXPECT_EQ(earned, 1);
}

// An ad service may report the reward between two frames; a quit that comes before the next one still pays it.
TEST_F(Ads, ARewardReportedJustBeforeAQuitStillPays) {
    Start(Mode::Watched);
    OfferVideo();  // watched in no time, and reported at once, outside the frame
    EXPECT_EQ(earned, 0);
    Quit();
    EXPECT_EQ(earned, 1);
}

// What that reward pays reaches the profile, whichever of the game's objects hears of the quit first.
TEST_F(Ads, ARewardPaidAtTheQuitIsSaved) {
    prefs().SetString("TimeOutGame", "2026-03-10T12:00:00");  // past the first run
    prefs().SetInt("coin", 100);
    platform().ads.mode = Mode::Watched;
    Load("Menu");
    Wait(1);
    AdsControl::_instance->ShowRewardedAd([] { Profile::_coin += 200; });
    Quit();
    EXPECT_EQ(prefs().GetInt("coin"), 300);
}

}  // namespace
