#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/painter.h"

namespace engine {

class World;

// Draws a world, letterboxed. It holds the pictures of the scene that it drew last.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* window) : Renderer(MakeWindowDevice(window)) {}
    explicit Renderer(std::unique_ptr<Device> device);

    // `blend` of the way from the last frame to this one. The caller presents. The first picture of a scene reads the
    // files of all that the scene names, and waits only for what is in sight; the rest is decoded behind the next few.
    void Draw(World& world, float blend);
    int drawCalls() const { return painter_.drawCalls(); }
    bool hasAllPictures() const { return gallery_.complete(); }

private:
    friend Bitmap Screenshot(World& world, glm::ivec2 size);
    void PaintWhole(World& world, float blend);
    void Paint(World& world, float blend);

    std::unique_ptr<Device> device_;
    Gallery gallery_;
    Painter painter_;
    int stockedScene_ = -1;
};

// These need no display, and decode only the pictures that are in play.
Bitmap Screenshot(World& world, glm::ivec2 size = kCanvasSize);
// Throws if the file cannot be written.
void SaveScreenshot(World& world, const std::filesystem::path& file, glm::ivec2 size = kCanvasSize);

// The part of an output that shows the canvas.
PixelRect Letterbox(glm::ivec2 outputSize);

}  // namespace engine
