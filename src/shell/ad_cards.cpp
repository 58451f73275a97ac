#include <cmath>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "platform/ads.h"

using namespace engine;
using platform::AdKind;

// Shows whichever ads the service has up. No frames run under a covering ad, so the service calls Present itself.
class AdCards final : public Component {
public:
    void Bind(Binder& bind) override {
        bind.Required("banner", banner_);
        bind.Required("interstitial", interstitial_);
        bind.Required("clip", clip_);
        bind.Required("playing", playing_);
        bind.Required("earned", earned_);
        bind.Required("secondsLeft", secondsLeft_);
        bind.Required("progress", progress_);
        bind.Action("Close", [] { Services().ads.Close(); });
    }

private:
    void OnFirstFrame() override {
        Services().ads.SetPresenter([self = Ref<AdCards>(this)] {
            if (self) self->Present(Services().ads);
        });
    }

    void Present(const platform::Ads& ads) {
        const double left = ads.clipSecondsLeft();
        banner_->SetActive(ads.bannerShown());
        interstitial_->SetActive(ads.covering() == AdKind::Interstitial);
        clip_->SetActive(ads.covering() == AdKind::Rewarded);
        playing_->SetActive(left > 0);
        earned_->SetActive(left == 0);
        secondsLeft_->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        progress_->SetFill(static_cast<float>(1 - left / platform::Ads::kClipSeconds));
    }

    Ref<Object> banner_;
    Ref<Object> interstitial_;
    Ref<Object> clip_;
    Ref<Object> playing_;  // the clip's footer until the reward is earned
    Ref<Object> earned_;   // and from then on
    Ref<Text> secondsLeft_;
    Ref<Image> progress_;
};

ENGINE_COMPONENT(AdCards);
