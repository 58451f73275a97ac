#include "engine/render/ribbons/bolt.h"

#include "engine/core/random.h"
#include "engine/data/binder.h"
#include "engine/render/painter.h"
#include "engine/timing/time.h"

namespace engine {
namespace {

constexpr float kRoughness = 0.62f;    // what is left of the straying at each halving
constexpr float kLongestStraying = 4;  // a longer bolt strays no further than one of this length

}  // namespace

ENGINE_COMPONENT(Bolt);

void Bolt::Bind(Binder& bind) {
    Line::Bind(bind);
    bind.Optional("chaos", chaos_);
    bind.Optional("flicker", flicker_);
}

void Bolt::Draw(Painter& painter) {
    if (!shown_) return;
    const auto [from, to] = DrawnEnds(painter.blend());
    const Vec2 ahead = Normalized(to - from);
    const Vec2 aside = Vec2(ahead.y, -ahead.x) * std::min(Length(to - from), kLongestStraying);
    std::array<Vec2, kSegments + 1> points;
    for (int i = 0; i <= kSegments; ++i) points[i] = Lerp(from, to, float(i) / kSegments) + aside * strays_[i];
    DrawAlong(painter, points);
}

void Bolt::Strike(Vec3 from, Vec3 to) {
    SetPoint(0, from);
    SetPoint(1, to);
    shown_ = true;
    Reshape();
}

void Bolt::OnAnimate() {
    Line::OnAnimate();
    untilFlicker_ -= Time::delta();
    if (flicker_ > 0 && untilFlicker_ < 0) Reshape();
}

// Each segment's middle is pushed aside, then the middles of its halves, by less each time.
void Bolt::Reshape() {
    untilFlicker_ = flicker_;
    float reach = chaos_;
    for (int half = kSegments / 2; half > 0; half /= 2, reach *= kRoughness) {
        for (int i = half; i < kSegments; i += 2 * half) {
            strays_[i] = (strays_[i - half] + strays_[i + half]) / 2 + LookRandom().Float(-reach, reach);
        }
    }
}

}  // namespace engine
