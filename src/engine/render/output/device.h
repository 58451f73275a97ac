#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <span>

#include "engine/render/output/bitmap.h"

struct SDL_Renderer;

namespace engine {

struct Vertex {
    glm::vec2 position;  // output pixels from the top left
    Pixel color;
    glm::vec2 uv;
};

class Texture {
public:
    virtual ~Texture() = default;
    virtual void Write(int x, int y, const Bitmap& bitmap) = 0;
};

// Where triangles become pixels.
class Device {
public:
    virtual ~Device() = default;
    virtual glm::ivec2 size() const = 0;
    virtual std::unique_ptr<Texture> CreateTexture(int width, int height) = 0;
    virtual void Clear() = 0;
    // Every four vertices go round one quad.
    virtual void Draw(Texture& texture, const PixelRect& clip, std::span<const Vertex> quads) = 0;
};

std::unique_ptr<Device> MakeWindowDevice(SDL_Renderer* renderer);

// Draws into `target` what the window would show. SDL's software renderer cannot stand in for the window: it neither
// filters textured triangles nor blends premultiplied colours.
std::unique_ptr<Device> MakeBitmapDevice(Bitmap& target);

}  // namespace engine
