/*
 * Simulates and draws an emitter's particles in closed form: a particle stores its birth state and
 * its age, and DrawParticle works out place, heading, size and colour from these. Play, Stop and
 * Clear walk the object tree and call Begin, Halt and Empty on the emitters they find. Begin only
 * arms the clock and the burst; OnAnimate then ages the particles, removes the expired ones and
 * lets Emit call Spawn. Draw runs between frames, so it takes back part of the last step according
 * to the painter's blend.
 */
#include "engine/render/particles.h"

#include "engine/core/random.h"
#include "engine/data/binder.h"
#include "engine/render/painter.h"
#include "engine/timing/time.h"

namespace engine {
namespace {

constexpr std::size_t kMostParticles = 2000;  // of one emitter
constexpr float kJumpDistance = 2;            // a longer move in one frame leaves nothing along the way

// The value of evenly spaced keys at `progress` from 0 to 1.
template <class T>
T Sampled(const std::vector<T>& keys, float progress, T withoutKeys) {
    // With the default fade of 1, 1, 0, a progress of 0.75 gives place 1.5, so key 1 and key 2 are
    // mixed half and half to 0.5. At progress 1 the next key would lie past the end, hence the
    // min.
    if (keys.empty()) return withoutKeys;
    const float place = std::clamp(progress, 0.f, 1.f) * (keys.size() - 1);
    const std::size_t key = place;
    return Lerp(keys[key], keys[std::min(key + 1, keys.size() - 1)], place - key);
}

void ForEmittersFrom(const Object& object, void (Particles::*operation)()) {
    for (const auto& component : object.components()) {
        if (auto* emitter = dynamic_cast<Particles*>(component.get())) (emitter->*operation)();
    }
    for (const auto& child : object.children()) ForEmittersFrom(*child, operation);
}

}  // namespace

// Equal ends take nothing from the random stream, so giving a range some width shifts the later
// draws.
float Range::Draw() const { return from == to ? from : LookRandom().Float(from, to); }

void Parse(std::string_view text, Range& value) {
    const Vec2 ends = Parsed<Vec2>(text);
    value = {ends.x, ends.y};
}

ENGINE_COMPONENT(Particles);

void Particles::Bind(Binder& bind) {
    Graphic::Bind(bind);
    bind.Optional("picture", pictures_);
    bind.Optional("burst", burst_);
    bind.Optional("rate", rate_);
    bind.Optional("duration", duration);
    bind.Optional("delay", delay_);
    bind.Optional("loop", loop_);
    bind.Optional("autoplay", autoplay_);
    bind.Optional("prewarm", prewarm_);
    bind.Optional("realtime", realtime_);
    bind.Optional("local", local_);
    bind.Optional("life", life_);
    bind.Optional("speed", speed_);
    bind.Optional("size", size_);
    bind.Optional("angle", angle_);
    bind.Optional("radius", radius_);
    bind.Optional("area", area_);
    bind.Optional("gravity", gravity_);
    bind.Optional("drag", drag_);
    bind.Optional("rot", rot_);
    bind.Optional("spin", spin_);
    bind.Optional("align", align_);
    bind.Optional("stretch", stretch_);
    bind.Optional("tints", tints_);
    bind.Optional("colors", colors_);
    bind.Optional("grow", grow_);
    bind.Optional("fade", fade_);
    bind.Action("Play", &Particles::Play);
}

void Particles::Play() { ForEmittersFrom(object(), &Particles::Begin); }
void Particles::Stop() { ForEmittersFrom(object(), &Particles::Halt); }
void Particles::Clear() { ForEmittersFrom(object(), &Particles::Empty); }

void Particles::OnEnabled() {
    // Forgets where it stood before, so that the first frame back does not spread births along the
    // way from the old place.
    hasLastPosition_ = false;
    if (autoplay_) Begin();
}

void Particles::OnDisabled() {
    Halt();
    Empty();
}

// Nothing is born before the end of the frame: a pooled effect is enabled first and put in place afterwards.
void Particles::Begin() {
    emitting_ = burstDue_ = true;
    clock_ = -delay_;
    owed_ = 0;
}

void Particles::OnAnimate() {
    lastStep_ = realtime_ ? Time::realDelta() : Time::delta();
    // Ageing comes before Emit, because newborns already get their exact age at the end of this
    // frame and would otherwise be aged twice.
    for (Particle& particle : particles_) particle.age += lastStep_;
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    const Vec2 position = object().position();
    if (!hasLastPosition_ || Length(position - lastPosition_) > kJumpDistance) lastPosition_ = position;
    if (emitting_) Emit(lastStep_);
    lastPosition_ = position;
    hasLastPosition_ = true;
}

void Particles::Emit(float seconds) {
    clock_ += seconds;
    if (clock_ < 0) return;
    if (burstDue_) {
        burstDue_ = false;
        const float longestLife = std::max(life_.from, life_.to);
        // With a rate of 10 and a life of 0.5 this makes 5 births, aged 0.5, 0.4 and so on down to
        // 0.1, as if emission had long been running. Spawn drops those whose age has reached their
        // own drawn life. Particles still in the air from an earlier run rule the warming out.
        const int warm = prewarm_ && particles_.empty() ? Truncate(rate_ * longestLife) : 0;
        for (int i = 0; i < warm; ++i) Spawn(longestLife * (warm - i) / warm);
        for (int i = 0; i < burst_; ++i) Spawn(0);
    }

    // Births are spread over the frame and along the way travelled, so that a fast emitter leaves an even trail.
    const Vec2 wayBack = lastPosition_ - Vec2(object().position());
    // At a rate of 100, a step of 0.1 and 0.5 owed, the sum is 10.5: ten births, aged 0.095 down
    // to 0.005, and 0.5 is carried over. The age divided by the step is the share of the way back.
    // A step of 0 is kept out, since it would be the divisor.
    for (owed_ += rate_ * seconds; owed_ >= 1 && seconds > 0;) {
        owed_ -= 1;
        const float age = owed_ / rate_;
        Spawn(age, wayBack * (age / seconds));
    }

    // With a duration, emission goes on until the clock reaches it. Without one, a rate never
    // ends, while a burst alone is over at once.
    if (duration > 0 ? clock_ < duration - Time::kTolerance : rate_ > 0) return;
    emitting_ = burstDue_ = loop_ && duration > 0;
    // Subtracting instead of zeroing carries the overshoot into the next round, so loops keep
    // their period. The delay is not repeated.
    clock_ -= duration;
}

void Particles::Spawn(float age, Vec2 worldOffset) {
    Particle particle{.scale = 1, .age = age, .life = life_.Draw()};
    if (age >= particle.life || particles_.size() >= kMostParticles) return;

    RandomStream& random = LookRandom();
    const Vec3 direction = DirectionOf(angle_.Draw());
    const Vec2 inArea{random.Float(-0.5f, 0.5f), random.Float(-0.5f, 0.5f)};
    Vec3 start = direction * radius_.Draw() + Vec3(area_ * inArea, 0);
    Vec3 velocity = direction * speed_.Draw();
    particle.angle = rot_.Draw();
    // World particles take on the emitter's pose once, at birth, and no longer follow it. Local
    // ones stay in the object's space.
    if (!local_) {
        const Pose& pose = object().pose();
        start = pose.Apply(start) + Vec3(worldOffset, 0);
        velocity = pose.axes * velocity;
        particle.scale = Length(pose.axes[1]);
        if (!align_) particle.angle += HeadingOf(pose.axes[1]);
    }
    particle.start = start;
    particle.velocity = velocity;
    particle.size = size_.Draw() * particle.scale;
    particle.spin = spin_.Draw();
    particle.picture = random.Int(0, pictures_.size());
    particle.tint = random.Int(0, tints_.size());
    particles_.push_back(particle);
}

void Particles::Draw(Painter& painter) {
    if (!local_) painter.UseWorldSpace();
    for (const Particle& particle : particles_) DrawParticle(painter, particle);
}

void Particles::DrawParticle(Painter& painter, const Particle& particle) const {
    // At blend 0 a particle is shown one step younger, at blend 1 at its full age. One born 0.005
    // ago, with a step of 0.02 and a blend of 0.5, comes to -0.005 and is not shown yet.
    const float age = particle.age - lastStep_ * (1 - painter.blend());
    if (age < 0) return;
    const float progress = age / particle.life;
    // Speed decays as exp(-drag * age), and its integral, (1 - slowing) / drag, gives the
    // distance. Without drag that would divide by zero, so the plain age stands in. Gravity is not
    // slowed by drag.
    const float slowing = std::exp(-drag_ * age);
    const Vec2 fall = gravity_ * (particle.scale * age);
    const Vec2 centre =
        particle.start + particle.velocity * (drag_ > 0 ? (1 - slowing) / drag_ : age) + fall * age / 2.f;
    const float heading = align_ ? HeadingOf(particle.velocity * slowing + fall) : 0;

    Color tint = Sampled(colors_, progress, kWhite) * (tints_.empty() ? kWhite : tints_[particle.tint]);
    tint.a *= Sampled(fade_, progress, 1.f);

    Skin& skin = painter.SkinOrDot(pictures_.empty() ? Picture{} : pictures_[particle.picture]);
    // The size is the drawn width, whatever the picture's resolution; the height follows from its
    // proportions and the stretch.
    const float scale = particle.size * Sampled(grow_, progress, 1.f) / std::max(skin.bounds.size().x, 1.f);
    const Vec2 up = DirectionOf(heading + particle.angle + particle.spin * age);
    Quad quad = QuadOf(skin.bounds, kWholePicture, tint);
    for (Corner& corner : quad) {
        corner.position =
            centre + (Vec2(up.y, -up.x) * corner.position.x + up * (corner.position.y * stretch_)) * scale;
    }
    painter.Draw(skin, quad);
}

}  // namespace engine
