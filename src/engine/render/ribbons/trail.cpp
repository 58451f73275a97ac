/*
 * Records a mark for each frame in which time passes, drops the expired ones and draws a band from
 * the object back to the oldest mark.
 */
#include "engine/render/ribbons/trail.h"

#include "engine/data/binder.h"
#include "engine/render/painter.h"
#include "engine/timing/time.h"

namespace engine {

ENGINE_COMPONENT(Trail);

Trail::Trail() {
    taper_ = 0.2f;
    endTint_.a = 0;
}

void Trail::Bind(Binder& bind) {
    Ribbon::Bind(bind);
    bind.Optional("time", time_);
}

void Trail::Draw(Painter& painter) {
    if (marks_.empty()) return;
    // The newest mark is this frame's, which the drawn object has yet to reach.
    drawn_.assign(1, painter.pose().origin);
    // With a single mark this adds nothing, and DrawAlong then draws nothing for one point.
    for (auto mark = marks_.rbegin() + 1; mark != marks_.rend(); ++mark) drawn_.push_back(mark->position);
    DrawAlong(painter, drawn_);
}

void Trail::OnAnimate() {
    // While time stands still, marks would neither age nor expire, only pile up.
    if (Time::delta() == 0) return;
    const Vec2 position = object().position();
    if (!marks_.empty() && Length(position - marks_.back().position) > kJumpDistance) Clear();
    std::erase_if(marks_, [&](const Mark& mark) { return Time::now() - mark.time > time_; });
    marks_.push_back({position, Time::now()});
}

}  // namespace engine
