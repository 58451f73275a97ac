#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdEvent { Loaded, FailedToLoad, Opened, FailedToShow, Rewarded, Closed };

struct AdNotice {
    AdKind kind;
    AdEvent event;
    std::string message;  // why it failed, or the amount and type of the reward
};

// The ads are the game's own cards, so nothing is fetched: this class knows which are loaded and which is up, and
// the game draws them. While a card covers the screen, the frame loop calls Advance in place of running frames.
class Ads {
public:
    static constexpr double kClipSeconds = 5;
    using Listener = std::function<void(const AdNotice&)>;

    virtual ~Ads() = default;

    void Initialize(const std::string& appId, Listener listener);
    // Called whenever what the cards show may have changed.
    void SetPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }
    // As at the start of the process.
    void Reset() { *this = Ads(); }

    // Replaces any ad of that kind. A banner loads hidden.
    virtual void Load(AdKind kind, const std::string& unit);
    bool IsLoaded(AdKind kind) const { return loaded_[static_cast<int>(kind)]; }
    // Uses up an interstitial or a rewarded clip; the banner stays loaded.
    virtual void Show(AdKind kind);
    void HideBanner();

    bool bannerShown() const { return bannerShown_; }
    std::optional<AdKind> covering() const { return covering_; }
    double clipSecondsLeft() const { return clipSecondsLeft_; }

    // Plays the rewarded clip on. The reward is earned when it ends.
    void Advance(double seconds);
    // Takes down the card that covers the screen.
    void Close();

protected:
    void Notify(AdKind kind, AdEvent event, std::string message = {}) const;

private:
    Listener listener_;
    std::function<void()> presenter_;
    std::string appId_;
    std::array<bool, 3> loaded_{};
    bool bannerShown_ = false;
    std::optional<AdKind> covering_;
    double clipSecondsLeft_ = 0;
};

}  // namespace platform
