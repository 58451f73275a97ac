/*
 * Opens an SDL window with an OpenGL renderer and turns SDL's events into the game's own. Poll
 * hands out one event per call and skips those without a meaning for the game, noting on the way
 * whether the window's picture was damaged; Present shows a frame and clears that note. Pointer
 * positions are converted from window to canvas coordinates before they leave. A display, window
 * or renderer that cannot be opened throws, while a faulty icon is only logged.
 */
#include "platform/desktop/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/asset_files.h"
#include "platform/desktop/process.h"
#include "platform/log.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

using Type = InputEvent::Type;

constexpr int kDefaultRefreshRate = 60;
constexpr float kShareOfDisplayHeight = 0.9f;
constexpr float kSmallestScale = 0.375f;
constexpr float kLargestFirstScale = 0.75f;  // a larger window holds larger pictures; the player can still ask for one

// SDL's own words follow the game's, where it has any.
[[noreturn]] void Fail(const std::string& what) {
    const std::string why = SDL_GetError();
    throw std::runtime_error(what + (why.empty() ? "" : " (" + why + ")"));
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Left to choose, SDL would fall back on a driver that shows nothing. SDL_VIDEODRIVER still overrides the hint.
void StartVideo() {
    // SDL tries the drivers in the order listed, so X11 comes first even in a Wayland session.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, IsSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    // SDL's own handlers would turn a signal into SDL_QUIT, which Translate reports as Close;
    // noted by HearEndingSignals instead, it leaves Poll as Quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // SDL turns batching off when a render driver is named, as it is just above, unless this hint
    // asks for it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot open a display");
}

// After either event the window needs drawing again, even if nothing in the game has changed.
bool Damages(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
}

float FittingScale(float canvasHeight) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kLargestFirstScale;
    // For a canvas 1920 high, a usable height of 1080 gives 1080 * 0.9 / 1920 = 0.506; 2160 would
    // give 1.01 and is held to 0.75, and 600 would give 0.28 and is raised to 0.375.
    return std::clamp(usable.h * kShareOfDisplayHeight / canvasHeight, kSmallestScale, kLargestFirstScale);
}

}  // namespace

Window::Window(const char* title, int canvasWidth, int canvasHeight)
    : canvasWidth_(canvasWidth),
      canvasHeight_(canvasHeight),
      window_(nullptr, SDL_DestroyWindow),
      renderer_(nullptr, SDL_DestroyRenderer) {
    // From here on a signal no longer ends the process by itself but waits for Poll to take it.
    HearEndingSignals();
    StartVideo();
    const float scale = FittingScale(canvasHeight_);
    window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::lround(canvasWidth * scale), std::lround(canvasHeight * scale),
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) Fail("cannot open a window");
    SDL_SetWindowMinimumSize(window_.get(), canvasWidth * kSmallestScale, canvasHeight * kSmallestScale);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) Fail("cannot draw with OpenGL");
    SDL_StopTextInput();
}

Window::~Window() {
    // The renderer belongs to the window, and both need the video subsystem. Left to the members'
    // own destructors, they would be destroyed only after SDL_QuitSubSystem.
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetIcon(const std::filesystem::path& picture) {
    const std::optional<std::string> png = ReadWholeFile(picture);
    if (const std::string_view fault = png ? PngFault(*png) : "is missing"; !fault.empty())
        return LogError(DescribeBrokenAsset(picture.string(), fault, "the window has no icon"));
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png->data(), png->size()), true);
    SDL_SetWindowIcon(window_.get(), icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}

std::optional<InputEvent> Window::Poll() {
    // A noted signal goes ahead of whatever is still queued in SDL.
    if (TakeEndingSignal()) return InputEvent{Type::Quit};
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Damage is gathered before translation, because such events may translate to nothing, and
        // it adds up over calls until Present.
        damaged_ |= Damages(event);
        if (const auto translated = Translate(event)) return translated;
    }
    return std::nullopt;
}

// SDL reports the first touch as the mouse.
std::optional<InputEvent> Window::Translate(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_QUIT: return InputEvent{Type::Close};
        case SDL_MOUSEMOTION: return PointerEvent(Type::PointerMove, event.motion.x, event.motion.y);
        case SDL_MOUSEWHEEL: return InputEvent{.type = Type::Wheel, .wheel = event.wheel.preciseY};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            return PointerEvent(event.button.state == SDL_PRESSED ? Type::PointerDown : Type::PointerUp, event.button.x,
                                event.button.y);
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding Escape down gives a single Back.
            if (event.key.keysym.sym != SDLK_ESCAPE || event.key.repeat) break;
            return InputEvent{Type::Back};
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimising may send both events, so FocusLost can come twice in a row.
                case SDL_WINDOWEVENT_MINIMIZED: return InputEvent{Type::FocusLost};
                case SDL_WINDOWEVENT_FOCUS_GAINED: return InputEvent{Type::FocusGained};
                case SDL_WINDOWEVENT_RESTORED:  // a window that kept the focus while minimised does not gain it again
                    if (SDL_GetKeyboardFocus() == window_.get()) return InputEvent{Type::FocusGained};
            }
    }
    return std::nullopt;
}

InputEvent Window::PointerEvent(Type type, int x, int y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    // The smaller ratio fits the whole canvas in the window, centred, with bars on the sides left
    // over. For a 400 by 600 canvas in an 800 by 600 window the scale is min(2, 1) = 1: x = 400
    // maps to 200, the middle, and x = 0 maps to -200. Points in the bars thus lie outside the
    // canvas and are not clamped.
    const float scale = std::min(width / canvasWidth_, height / canvasHeight_);
    return {type, (x - width / 2.f) / scale + canvasWidth_ / 2, (y - height / 2.f) / scale + canvasHeight_ / 2};
}

void Window::Present() {
    SDL_RenderPresent(renderer_.get());
    damaged_ = false;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    // The display is looked up at each call, so the answer follows a window moved to another one.
    // A failed lookup, or a rate of 0, which is SDL's word for unknown, falls back to the default.
    const bool known = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode) == 0;
    return known && mode.refresh_rate > 0 ? mode.refresh_rate : kDefaultRefreshRate;
}

}  // namespace platform
