/*
 * Paints the world's items in draw order into a letterboxed part of the output. Draw restocks the
 * gallery when the scene or the scale has changed, paints, and then hangs the pictures that have
 * become ready. Paint gives each item a view, shifted by the camera if its layer moves, and a clip
 * gathered from its ancestors. Screenshot goes the same way with a renderer of its own on a
 * bitmap.
 */
#include "engine/render/renderer.h"

#include <glm/common.hpp>

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Output pixels to the canvas pixel.
float ScaleOf(glm::ivec2 outputSize) { return Letterbox(outputSize).height / kCanvasSize.y; }

PixelRect ClipOf(const Object* object, const View& view) {
    const auto toOutput = [&](float x, float y) {
        // World y points up and output y down, so a rectangle's top left corner comes from min.x
        // and max.y.
        return glm::ivec2(glm::round(view.centre + Vec2(x, -y) * view.pixelsPerUnit));
    };
    PixelRect clip = view.clip;
    // Goes on up to the root, so nested clipping objects narrow the clip further and further.
    for (; object != nullptr; object = object->parent()) {
        if (!object->clips) continue;
        const Rect bounds = object->worldBounds();
        const glm::ivec2 from = toOutput(bounds.min.x, bounds.max.y), to = toOutput(bounds.max.x, bounds.min.y);
        clip = Intersection(clip, {from.x, from.y, to.x - from.x, to.y - from.y});
    }
    return clip;
}

}  // namespace

Renderer::Renderer(std::unique_ptr<Device> device)
    : device_(std::move(device)), gallery_(*device_), painter_(*device_, gallery_) {}

void Renderer::Draw(World& world, float blend) {
    const float scale = ScaleOf(device_->size());
    if (stockedScene_ != world.scenesLoaded() || !gallery_.Suits(scale)) {
        gallery_.Restock(world.NamedPictures(), scale);
        stockedScene_ = world.scenesLoaded();
    }
    PaintWhole(world, blend);
    gallery_.HangReady();
}

// Only painting tells which pictures are in sight. So the first try may find some missing, and is then painted over.
void Renderer::PaintWhole(World& world, float blend) {
    Paint(world, blend);
    if (gallery_.HangMissed()) Paint(world, blend);
}

void Renderer::Paint(World& world, float blend) {
    const PixelRect box = Letterbox(device_->size());
    const View still{
        {box.x + box.width / 2.f, box.y + box.height / 2.f}, ScaleOf(device_->size()) * kPixelsPerUnit, box};
    const Camera* camera = Camera::Current();
    View shaken = still;
    // The world shifts against the camera: at 50 pixels to the unit, a camera at (1, 2) moves the
    // centre by (-50, 100).
    if (camera != nullptr) shaken.centre += Vec2(camera->DrawnPose(blend).origin) * Vec2(-1, 1) * still.pixelsPerUnit;

    painter_.BeginPicture(blend);
    for (const DrawItem& item : world.DrawOrder()) {
        View view = camera != nullptr && camera->Moves(item.sortingLayer) ? shaken : still;
        view.clip = ClipOf(item.clip, view);
        painter_.Paint(item, view);
    }
    painter_.Flush();
}

Bitmap Screenshot(World& world, glm::ivec2 size) {
    Bitmap bitmap(size.x, size.y);
    Renderer renderer(MakeBitmapDevice(bitmap));
    // Stocked with no names, so pictures come in only through the misses of the first painting.
    renderer.gallery_.Restock({}, ScaleOf(size));
    renderer.PaintWhole(world, 1);
    return bitmap;
}

void SaveScreenshot(World& world, const std::filesystem::path& file, glm::ivec2 size) {
    if (!SavePng(Screenshot(world, size), file)) throw std::runtime_error("cannot write " + file.string());
}

PixelRect Letterbox(glm::ivec2 outputSize) {
    const float scale = std::min(outputSize.x / kCanvasSize.x, outputSize.y / kCanvasSize.y);
    // The smaller ratio makes the whole canvas fit: a canvas of 1000 by 500 in an output of 800 by
    // 600 is scaled by 0.8 to 800 by 400, with 100 pixels above and below. Each side keeps at
    // least one pixel.
    const glm::ivec2 size = glm::max(glm::round(kCanvasSize * scale), 1.f);
    return {(outputSize.x - size.x) / 2, (outputSize.y - size.y) / 2, size.x, size.y};
}

}  // namespace engine
