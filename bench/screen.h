#pragma once

#include <glm/vec2.hpp>

struct SDL_Renderer;
struct SDL_Window;

// A window that draws with OpenGL. Without a display it draws off screen.
class Screen {
public:
    static constexpr glm::ivec2 kUsualSize{540, 960};

    explicit Screen(glm::ivec2 size = kUsualSize);
    ~Screen();
    Screen(const Screen&) = delete;

    // Waits until all has really been drawn.
    void Finish() const;
    void Present() const;

    SDL_Renderer* renderer;  // null without OpenGL

private:
    SDL_Window* window_;
};
