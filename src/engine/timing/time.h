#pragma once

#include <cstdint>

namespace engine {

inline constexpr double kFrameSeconds = 0.02;

// The clocks of the frame loop.
class Time {
public:
    static inline float scale = 1;  // takes effect with the next frame

    static float delta() { return delta_; }  // this frame's scaled seconds; also serves as the smoothed frame time
    static float realDelta() { return static_cast<float>(kFrameSeconds); }
    static double now() { return now_; }  // scaled seconds since the start
    static double realNow() { return static_cast<double>(frame_) * kFrameSeconds; }
    static std::int64_t frame() { return frame_; }

    // now() >= moment, forgiving the rounding of sums of frames.
    static bool Reached(double moment) { return now_ >= moment - kTolerance; }
    static bool ReachedReal(double moment) { return realNow() >= moment - kTolerance; }

    static constexpr double kTolerance = 1e-4;

private:
    friend class World;
    static void Advance();
    static void Reset();

    static inline float delta_ = static_cast<float>(kFrameSeconds);
    static inline double now_ = 0;
    static inline std::int64_t frame_ = 0;
};

}  // namespace engine
