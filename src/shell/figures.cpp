#include "shell/figures.h"

#include "engine/core/format.h"
#include "engine/scene/component.h"
#include "engine/timing/time.h"
#include "shell/profile.h"

using namespace engine;

namespace {

std::string MinutesAndSeconds(int seconds) { return Format("{:02}:{:02}", seconds / 60, seconds % 60); }

// A clock that was set back can leave progress below zero; the countdown then waits at its start.
std::string Countdown(float progress, int length) {
    return MinutesAndSeconds(length - 1 - std::clamp(Truncate(progress), 0, length - 1));
}

// At most two decimals; nearbyint takes a tie to the even digit.
std::string Hundredths(double value, char decimalMark) {
    std::string text = Format("{}", std::nearbyint(value * 100) / 100);
    std::ranges::replace(text, '.', decimalMark);
    return text;
}

}  // namespace

std::string ShortNumber(float value, char decimalMark) {
    if (value > 1e6f) return Hundredths(value / 1e6f, decimalMark) + "M";
    if (value > 1e3f) return Hundredths(value / 1e3f, decimalMark) + "K";
    return std::to_string(Truncate(value));
}

std::string OnlineClockText(float seconds) {
    return seconds >= Profile::kHour ? "01:00:00" : "00:" + MinutesAndSeconds(std::max(Truncate(seconds), 0));
}

std::string StaminaText(int stamina, float intoPeriod) {
    const bool full = stamina >= Profile::kFullStamina;
    return Format("{} <color=#00CAFFFF>({})</color>", stamina,
                  full ? "00:00" : Countdown(intoPeriod, Profile::kStaminaPeriod));
}

std::string BoxCountdownText(float progress) { return "00:" + Countdown(progress, Profile::kHour); }

void CountFigure(Component& owner, int from, int to, float seconds, std::function<void(int)> show) {
    owner.object().CancelTweens();
    if (Time::scale == 0) return show(to);  // over a paused battle, a tween would never get there
    // In doubles, because a float cannot hold every sum of coins.
    owner.TweenValue(0, 1, seconds, [from, to, show = std::move(show)](float progress) {
        show(Truncate(Lerp<double>(from, to, progress)));
    });
}

void ChangeWallet(Component& screen, int amount, std::function<void(int)> show) {
    const int before = Profile::_coin;
    Profile::_coin = SaturatingAdd(before, amount);
    CountFigure(screen, before, Profile::_coin, kWalletCountSeconds, std::move(show));
}
