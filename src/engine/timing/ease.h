#pragma once

#include <string_view>

namespace engine {

enum class EaseType {
    linear = 1,
    easeOutQuad,
    easeInQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInOutSine,
    easeInBack,
    easeOutBack,
    easeOutBounce,
    step,  // holds the first value until the end
};

// Maps progress from 0 to 1 onto the curve.
float Ease(EaseType type, float progress);

// "linear", "out-quad", "in-out-sine", …
void Parse(std::string_view text, EaseType& value);

}  // namespace engine
