#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

// How numbers and clocks are written on screen.

std::string ShortNumber(float value, char decimalMark);  // 1000, "1.5K", "1.23M"
std::string OnlineClockText(float seconds);              // counts up to "01:00:00"
std::string StaminaText(int stamina, float intoPeriod);  // with the countdown to the next point
std::string BoxCountdownText(float progress);            // counts down from "00:59:59"

inline constexpr float kWalletCountSeconds = 0.75f;

// Runs a figure from one value to another, in place of whatever tween ran on the owner's object.
void CountFigure(engine::Component& owner, int from, int to, float seconds, std::function<void(int)> show);
// Adds to the wallet at once, or spends when negative, and counts a screen's coin figure along.
void ChangeWallet(engine::Component& screen, int amount, std::function<void(int)> show);
