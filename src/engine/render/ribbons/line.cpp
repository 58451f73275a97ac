/*
 * Draws a band between two ends, blended from their places at the previous frame to where they
 * stand now.
 */
#include "engine/render/ribbons/line.h"

#include "engine/data/binder.h"
#include "engine/render/painter.h"

namespace engine {

ENGINE_COMPONENT(Line);

void Line::Bind(Binder& bind) {
    Ribbon::Bind(bind);
    bind.Optional("from", from_);
    bind.Optional("to", to_);
}

void Line::Draw(Painter& painter) { DrawAlong(painter, DrawnEnds(painter.blend())); }

void Line::OnAnimate() {
    lastFrame_ = thisFrame_;
    thisFrame_ = CurrentEnds();
    framesSeen_ = std::min(framesSeen_ + 1, 2);
}

std::array<Vec2, 2> Line::DrawnEnds(float blend) const {
    const Ends now = CurrentEnds();
    const auto drawn = [&](int end) {
        // Until two frames are recorded, lastFrame_ does not hold a real position. Each end is
        // judged separately, so one may jump while the other glides.
        const bool snaps = framesSeen_ < 2 || Length(now[end] - lastFrame_[end]) > kJumpDistance;
        return Vec2(snaps ? now[end] : Lerp(lastFrame_[end], now[end], blend));
    };
    return {drawn(0), drawn(1)};
}

Line::Ends Line::CurrentEnds() const {
    return {from_ ? from_->position() : points_[0], to_ ? to_->position() : points_[1]};
}

}  // namespace engine
