/*
 * Computes easing curves from a few base functions. Out mirrors a slow-starting function so that
 * it ends slowly, and InOut joins the two forms at the middle. Ease settles both ends before it
 * picks a curve, and Parse maps the names used in data to the same enum.
 */
#include "engine/timing/ease.h"

#include <cmath>
#include <numbers>

#include "engine/core/error.h"
#include "engine/core/format.h"

namespace engine {
namespace {

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Sine(float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); }
// Dips below 0 first, to about -0.088 at 0.5, so whoever applies the result must accept values
// outside 0 to 1.
float Back(float t) { return t * t * (2.70158f * t - 1.70158f); }

// Rises to 1, then dips to 0.75, 0.9375 and 0.984375, touching 1 between. This is already the
// ending form, so Ease uses it without Out.
float Bounce(float t) {
    const float x = t * 2.75f;
    if (x < 1) return Quad(x);
    if (x < 2) return Quad(x - 1.5f) + 0.75f;
    if (x < 2.5f) return Quad(x - 2.25f) + 0.9375f;
    return Quad(x - 2.625f) + 0.984375f;
}

float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
// Each half runs at double speed and half height: Quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Ease(EaseType type, float progress) {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    switch (type) {
        case EaseType::linear: return progress;
        case EaseType::easeOutQuad: return Out(Quad, progress);
        case EaseType::easeInQuad: return Quad(progress);
        case EaseType::easeInOutQuad: return InOut(Quad, progress);
        case EaseType::easeInCubic: return Cubic(progress);
        case EaseType::easeOutCubic: return Out(Cubic, progress);
        case EaseType::easeInOutCubic: return InOut(Cubic, progress);
        case EaseType::easeInOutSine: return InOut(Sine, progress);
        case EaseType::easeInBack: return Back(progress);
        case EaseType::easeOutBack: return Out(Back, progress);
        case EaseType::easeOutBounce: return Bounce(progress);
        // The jump to 1 comes from the check for progress >= 1 above.
        case EaseType::step: return 0;
    }
    return progress;
}

void Parse(std::string_view text, EaseType& value) {
    constexpr std::string_view kNames[] = {"linear",   "out-quad",  "in-quad",      "in-out-quad",
                                           "in-cubic", "out-cubic", "in-out-cubic", "in-out-sine",
                                           "in-back",  "out-back",  "out-bounce",   "step"};
    for (int index = 0; index < std::ssize(kNames); ++index) {
        if (text != kNames[index]) continue;
        // The enum counts from 1 and the names must keep its order: "in-quad" at index 2 becomes
        // 3, easeInQuad.
        value = static_cast<EaseType>(index + 1);
        return;
    }
    throw DataError(Format("'{}' is no ease", text));
}

}  // namespace engine
