#pragma once

#include <vector>

#include "engine/scene/graphic.h"

namespace engine {

// "a b", or one number for both. Each particle draws its own value.
struct Range {
    float from = 0, to = 0;
    float Draw() const;
};
void Parse(std::string_view text, Range& value);

// An emitter. Lengths are in its object's units, and it draws on the random stream of looks.
class Particles final : public Graphic {
public:
    void Bind(Binder& bind) override;
    void Draw(Painter& painter) override;

    // These act on every emitter of its object and below, so that a layered effect is handled as one.
    void Play();   // from the start
    void Stop();   // what is in the air lives on
    void Clear();  // removes what is in the air

    bool playing() const { return emitting_; }
    int count() const { return static_cast<int>(particles_.size()); }

    float duration = 0;  // seconds of emission; with 0, a rate goes on until stopped

private:
    // All but the age are fixed at birth: the rest of its life follows from them.
    struct Particle {
        Vec2 start, velocity;
        float scale;  // of the emitter's space at birth
        float size, angle, spin;
        float age, life;
        int picture, tint;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnAnimate() override;
    void Begin();
    void Halt() { emitting_ = false; }
    void Empty() { particles_.clear(); }
    void Emit(float seconds);
    void Spawn(float age, Vec2 worldOffset = {});
    void DrawParticle(Painter& painter, const Particle& particle) const;

    std::vector<Picture> pictures_;
    int burst_ = 0;
    float rate_ = 0;
    float delay_ = 0;
    bool loop_ = false, autoplay_ = true, prewarm_ = false, realtime_ = false, local_ = false, align_ = false;
    Range life_{0.5f, 0.5f}, speed_, size_{0.2f, 0.2f}, angle_{0, 360}, radius_, rot_, spin_;
    Vec2 area_{0}, gravity_{0};
    float drag_ = 0;
    float stretch_ = 1;
    std::vector<Color> tints_, colors_;
    std::vector<float> grow_, fade_{1, 1, 0};

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstDue_ = false;
    float clock_ = 0;  // seconds of emission so far; negative during the delay
    float owed_ = 0;   // the fraction of a particle that the rate has run up
    float lastStep_ = 0;
    bool hasLastPosition_ = false;
    Vec2 lastPosition_{0};
};

}  // namespace engine
