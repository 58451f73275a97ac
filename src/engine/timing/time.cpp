/*
 * Moves the clocks by one fixed step per frame; at scale 0 only real time passes.
 */
#include "engine/timing/time.h"

namespace engine {

void Time::Advance() {
    const double step = kFrameSeconds * scale;
    ++frame_;
    now_ += step;
    delta_ = static_cast<float>(step);
}

void Time::Reset() {
    scale = 1;
    delta_ = realDelta();
    now_ = 0;
    frame_ = 0;
}

}  // namespace engine
