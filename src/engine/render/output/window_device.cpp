/*
 * Draws through an SDL renderer. Textures are static, filtered linearly and carry a blend mode for
 * premultiplied colours. A draw call sets the clip and passes the vertices on as they are, with
 * indices that make two triangles of each quad. A display that cannot blend this way shows itself
 * by an exception when a texture is made. The renderer is borrowed, and has to outlive the device
 * and its textures.
 */
#include <SDL_render.h>

#include <stdexcept>
#include <string>

#include "engine/render/output/device.h"

namespace engine {
namespace {

// Draw hands its vertices to SDL without converting them, so both layouts must agree.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

class WindowTexture : public Texture {
public:
    WindowTexture(SDL_Renderer* renderer, int width, int height)
        : texture_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height),
                   SDL_DestroyTexture) {
        // The result is source + target * (1 - source alpha): alpha 1 covers, alpha 0 adds light.
        const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        if (!texture_ || SDL_SetTextureBlendMode(get(), premultiplied) != 0) {
            throw std::runtime_error(std::string("cannot draw on this display: the game needs OpenGL (") +
                                     SDL_GetError() + ")");
        }
        SDL_SetTextureScaleMode(get(), SDL_ScaleModeLinear);
    }

    void Write(int x, int y, const Bitmap& bitmap) override {
        const SDL_Rect area{x, y, bitmap.width, bitmap.height};
        SDL_UpdateTexture(get(), &area, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
    }

    SDL_Texture* get() const { return texture_.get(); }

private:
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture_;
};

class WindowDevice : public Device {
public:
    explicit WindowDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

    glm::ivec2 size() const override {
        glm::ivec2 size(0);
        SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
        return size;
    }

    std::unique_ptr<Texture> CreateTexture(int width, int height) override {
        return std::make_unique<WindowTexture>(renderer_, width, height);
    }

    void Clear() override {
        // Draw leaves its clip set on the renderer.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    void Draw(Texture& texture, const PixelRect& clip, std::span<const Vertex> quads) override {
        const std::size_t indexCount = quads.size() / 4 * 6;
        // The pattern does not depend on the quads, so the list grows to the largest draw and is
        // then reused. The second quad starts at 6 / 6 * 4 = 4 and gives 4, 5, 6, 4, 6, 7.
        while (indices_.size() < indexCount) {
            const int first = indices_.size() / 6 * 4;
            for (int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
        }
        const SDL_Rect area{clip.x, clip.y, clip.width, clip.height};
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_RenderGeometry(renderer_, static_cast<WindowTexture&>(texture).get(),
                           reinterpret_cast<const SDL_Vertex*>(quads.data()), quads.size(), indices_.data(),
                           indexCount);
    }

private:
    SDL_Renderer* renderer_;
    std::vector<int> indices_;
};

}  // namespace

std::unique_ptr<Device> MakeWindowDevice(SDL_Renderer* renderer) { return std::make_unique<WindowDevice>(renderer); }

}  // namespace engine
