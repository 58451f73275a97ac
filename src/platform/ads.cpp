/*
 * Keeps the state of the ads and reports each change to the listener first, then to the presenter.
 * Load marks a kind as ready, Show puts it up, Advance runs the rewarded clip down and Close takes
 * the covering card away.
 */
#include "platform/ads.h"

#include <utility>

namespace platform {
namespace {

constexpr double kClockTolerance = 1e-6;

}  // namespace

void Ads::Initialize(const std::string& appId, Listener listener) {
    appId_ = appId;
    listener_ = std::move(listener);
}

void Ads::Load(AdKind kind, const std::string& unit) {
    // A banner on show is closed first, so the listener hears Closed before the result of the new
    // load.
    if (kind == AdKind::Banner) HideBanner();
    const bool known = !appId_.empty() && !unit.empty();
    loaded_[static_cast<int>(kind)] = known;
    if (known) {
        Notify(kind, AdEvent::Loaded);
    } else {
        Notify(kind, AdEvent::FailedToLoad, "no app or unit id");
    }
}

void Ads::Show(AdKind kind) {
    if (!IsLoaded(kind)) return Notify(kind, AdEvent::FailedToShow, "not loaded");
    if (kind == AdKind::Banner) {
        if (std::exchange(bannerShown_, true)) return;
    } else {
        if (covering_) return Notify(kind, AdEvent::FailedToShow, "another ad is up");
        loaded_[static_cast<int>(kind)] = false;
        covering_ = kind;
        clipSecondsLeft_ = kind == AdKind::Rewarded ? kClipSeconds : 0;
    }
    Notify(kind, AdEvent::Opened);
}

void Ads::HideBanner() {
    if (std::exchange(bannerShown_, false)) Notify(AdKind::Banner, AdEvent::Closed);
}

void Ads::Advance(double seconds) {
    const bool wasPlaying = clipSecondsLeft_ > 0;
    // A remainder within the tolerance counts as zero, so rounding in the summed frame times
    // cannot delay the reward by a frame.
    clipSecondsLeft_ = clipSecondsLeft_ - seconds > kClockTolerance ? clipSecondsLeft_ - seconds : 0;
    if (wasPlaying && clipSecondsLeft_ == 0) return Notify(AdKind::Rewarded, AdEvent::Rewarded, "1 reward");
    if (presenter_) presenter_();
}

void Ads::Close() {
    // Closing early drops the rest of the clip, so no reward follows.
    clipSecondsLeft_ = 0;
    // Cleared before the notice, so a listener may show another ad from within it.
    if (const auto kind = std::exchange(covering_, std::nullopt)) Notify(*kind, AdEvent::Closed);
}

void Ads::Notify(AdKind kind, AdEvent event, std::string message) const {
    if (listener_) listener_({kind, event, std::move(message)});
    if (presenter_) presenter_();
}

}  // namespace platform
