#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/input_event.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace platform {

// The game's resizable window, in which the canvas is letterboxed. From its making on, SIGTERM, SIGINT and SIGHUP
// arrive as a Quit event.
class Window {
public:
    // Throws std::runtime_error if there is no display.
    Window(const char* title, int canvasWidth, int canvasHeight);
    ~Window();

    void SetIcon(const std::filesystem::path& picture);
    std::optional<InputEvent> Poll();

    SDL_Renderer* renderer() const { return renderer_.get(); }
    void Present();
    // Since the last Present it has been uncovered or resized.
    bool damaged() const { return damaged_; }
    int refreshRate() const;  // of its display, in pictures a second

private:
    std::optional<InputEvent> Translate(const SDL_Event& event) const;
    InputEvent PointerEvent(InputEvent::Type type, int x, int y) const;

    float canvasWidth_;
    float canvasHeight_;
    bool damaged_ = false;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

}  // namespace platform
