// A frame of pooled bullets among colliders, beside the bare arithmetic of the same work.

#include <benchmark/benchmark.h>

#include "allocations.h"
#include "engine/data/content.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/pool.h"

using namespace engine;

namespace {

// Both benchmarks use these figures, so that they do the same work.
constexpr int kTargets = 100;
constexpr float kSpeed = 12;
constexpr Vec2 kBulletSize{0.1f, 0.3f};
constexpr Vec2 kTargetSize{0.4f};

// A grid of ten columns: index 37 is column 7 of row 3, so x = 7 * 0.8 - 3.6 = 2 and y = 3 * 0.6 +
// 1 = 2.8.
Vec3 TargetPosition(int index) { return {index % 10 * 0.8f - 3.6f, index / 10 * 0.6f + 1, 0}; }
Vec3 LaunchPosition() { return {Random().Float(-4, 4), Random().Float(-7, 0), 0}; }

// Like a player's bullet: one cast for the play area, one for a hit, then the move. A spent one is fired again.
class BenchBullet : public Component {
public:
    static void Fire() {
        static const Name kPool = "bullets", kItem = "Bullet";
        World::Current().FindPool(kPool).Spawn(kItem).SetPosition(LaunchPosition());
    }

private:
    void OnFrame() override {
        static const Name kPool = "bullets";
        const auto cast = [&](LayerMask mask) {
            return BoxCast(object().position(), kBulletSize, object().heading(), {0, 1}, 0.05f, mask).has_value();
        };
        const bool inside = cast({0b01});
        // The target cast stands first, so that || cannot skip it: each bullet pays for both casts
        // in every frame, as a player's bullet does.
        if (cast({0b10}) || !inside) {
            World::Current().FindPool(kPool).Despawn(object());
            // One is fired for each one despawned, which keeps the number in flight at the
            // benchmark's argument.
            return Fire();
        }
        object().Move(object().up() * (kSpeed * Time::delta()));
    }
};

ENGINE_COMPONENT(BenchBullet);

void PooledBullets(benchmark::State& state) {
    Content content;
    // The masks in OnFrame count on this order: area is the lowest bit, target the next.
    content.Add("settings.xml", "<settings><colliderLayers>area target</colliderLayers></settings>");
    content.Add("bench.xml", R"(<data>
        <template id="target"><object layer="target"><BoxCollider size="0.4"/></object></template>
        <scene name="Bench">
          <object layer="area"><BoxCollider size="9 15"/></object>
          <object><Pool name="bullets"><object name="Bullet"><BenchBullet/></object></Pool></object>
        </scene></data>)");
    World world(content);
    world.LoadSceneNow("Bench");
    for (int index = 0; index < kTargets; ++index) Instantiate({"target"}, TargetPosition(index));
    for (int index = 0; index < state.range(0); ++index) BenchBullet::Fire();
    // Untimed frames, so that the launches at the start are long over. A bullet climbs 12 * 0.02 =
    // 0.24 units a frame and needs about 60 frames for the whole way up.
    for (int frame = 0; frame < 500; ++frame) world.Step();

    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = AllocationCount();
        world.Step();
        // A sum over all timed frames, not a mean.
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(PooledBullets)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BareBullets(benchmark::State& state) {
    std::vector<Vec2> targets, bullets(state.range(0));
    for (int index = 0; index < kTargets; ++index) targets.emplace_back(TargetPosition(index));
    for (Vec2& bullet : bullets) bullet = LaunchPosition();

    // Two boxes overlap when their centres are closer than half the sum of their sizes on both
    // axes: (0.1 + 0.4) / 2 = 0.25 across and (0.3 + 0.4) / 2 = 0.35 up.
    const Vec2 reach = (kBulletSize + kTargetSize) * 0.5f;
    for (auto _ : state) {
        for (Vec2& bullet : bullets) {
            const bool hit = std::ranges::any_of(targets, [&](Vec2 target) {
                return std::abs(bullet.y - target.y) < reach.y && std::abs(bullet.x - target.x) < reach.x;
            });
            // 7.5 is half the height of the 15-unit play area. The other edges need no test, as
            // bullets start inside them and only climb.
            bullet = hit || bullet.y > 7.5f ? Vec2(LaunchPosition()) : bullet + Vec2(0, kSpeed * kFrameSeconds);
        }
        benchmark::DoNotOptimize(bullets.data());
    }
}
BENCHMARK(BareBullets)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
