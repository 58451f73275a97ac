// 2,000 sprites over two backdrops, beside bare SDL_RenderGeometry of the same quads.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "engine/core/format.h"
#include "engine/data/content.h"
#include "engine/engine.h"
#include "engine/render/catalogue.h"
#include "engine/render/renderer.h"
#include "screen.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr float kSpriteScale = 0.4f;
const Name kBackdrops[] = {"backdrops/skies/world1", "backdrops/skies/world2"};
const Name kSpritePicture = "backdrops/drift/rock";

// The fixed seed gives both benchmarks the same positions on every call.
std::vector<Vec2> SpritePositions() {
    RandomStream random(1);
    std::vector<Vec2> positions(kSprites);
    for (Vec2& position : positions) position = {random.Float(-4, 4), random.Float(-7, 7)};
    return positions;
}

void DrawnSprites(benchmark::State& state) {
    const Screen screen;
    if (screen.renderer == nullptr) return state.SkipWithError(SDL_GetError());

    const auto sprite = [](Name picture, Vec2 at, float scale, bool additive) {
        return Format("<object pos='{} {}' scale='{}'><Sprite picture='{}' additive='{}'/></object>", at.x, at.y, scale,
                      picture.str(), additive);
    };
    std::string objects;
    for (Name backdrop : kBackdrops) objects += sprite(backdrop, {0, 0}, 1, false);
    // The sprites on the right half are additive, so the renderer has two kinds of blending to
    // handle among sprites of one picture.
    for (Vec2 position : SpritePositions()) objects += sprite(kSpritePicture, position, kSpriteScale, position.x > 0);
    Content content;
    content.Add("bench.xml", "<data><scene name='Bench'>" + objects + "</scene></data>");
    World world(content);
    world.LoadSceneNow("Bench");
    world.RememberPoses();
    world.Step();

    Renderer renderer(screen.renderer);
    for (auto _ : state) {
        renderer.Draw(world, 0.5f);
        // The wait belongs to the timed work. Without it the loop would measure little more than
        // the queueing of commands.
        screen.Finish();
    }
    state.counters["draw_calls"] = renderer.drawCalls();
}
// Timed on the wall clock, since the processor time of this thread leaves out what it spends
// waiting for the drawing.
BENCHMARK(DrawnSprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// One texture with all of its quads in a single list of triangles. The constructor works out every
// vertex beforehand, so that the timed loop only hands finished arrays to SDL.
struct BareBatch {
    BareBatch(SDL_Renderer* renderer, Name picture, const std::vector<Vec2>& positions, float scale)
        : texture(IMG_LoadTexture(renderer, FindPicture(picture)->file.c_str())) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        for (Vec2 position : positions) {
            // Two triangles that share a diagonal. The size is read before this quad's four
            // corners are added, so it is the index of the first one: the second quad gets 4, 5,
            // 6, 4, 6, 7.
            for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(vertices.size() + corner);
            for (Vec2 part : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
                // World y points up and canvas y down, hence the negative factor. Subtracting 0.5
                // centres the quad on its position.
                const Vec2 onCanvas = kCanvasSize / 2.f + position * Vec2(kPixelsPerUnit, -kPixelsPerUnit) +
                                      (part - 0.5f) * FindPicture(picture)->size * scale;
                // From canvas to window pixels: a point in the middle of the canvas lands at 270,
                // 480 in the 540 by 960 window.
                const Vec2 at = onCanvas / kCanvasSize * Vec2(Screen::kUsualSize);
                vertices.push_back({{at.x, at.y}, {255, 255, 255, 255}, {part.x, part.y}});
            }
        }
    }

    // Batches are moved when their vector grows, and a move copies this pointer. A destructor that
    // freed the texture would therefore need its own move operations.
    SDL_Texture* texture;  // goes with its renderer
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

void BareSprites(benchmark::State& state) {
    const Screen screen;
    if (screen.renderer == nullptr) return state.SkipWithError(SDL_GetError());

    std::vector<BareBatch> batches;
    // SDL paints in the order of the calls, so the backdrops must come before the sprites. Each is
    // a single quad at the centre.
    for (Name backdrop : kBackdrops) batches.emplace_back(screen.renderer, backdrop, std::vector{Vec2(0)}, 1);
    batches.emplace_back(screen.renderer, kSpritePicture, SpritePositions(), kSpriteScale);
    for (auto _ : state) {
        SDL_RenderClear(screen.renderer);
        for (const auto& [texture, vertices, indices] : batches) {
            SDL_RenderGeometry(screen.renderer, texture, vertices.data(), vertices.size(), indices.data(),
                               indices.size());
        }
        screen.Finish();
    }
}
BENCHMARK(BareSprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
