#pragma once

#include <array>

#include "engine/scene/graphic.h"

namespace engine {
class Animator;
}

// The tint of a button that has been used up for today.
inline constexpr engine::Color kSpentTint = engine::Rgba(255, 255, 255, 150);

// The worded pictures of a claim button.
class ClaimLooks {
public:
    void Bind(engine::Binder& bind);
    void Show(engine::Graphic& button, bool claimable) const;

private:
    std::array<engine::Picture, 2> _btClaimSpr, _btClaimSprVN, _btClaimSprJP;  // claimable, idle
};

// Starts or stops a button's call for attention; a stopped one is left at its own size.
void SetPulsing(engine::Animator& pulse, bool pulsing);
// As SetPulsing, and dims the button while it has nothing to give.
void SetAvailable(engine::Animator& pulse, bool available);

void PlayClaimSound();
