/*
 * Opens a window with an accelerated renderer for the benchmarks, and closes both.
 */
#include "screen.h"

#include <SDL.h>

#include "platform/memory.h"

Screen::Screen(glm::ivec2 size) {
    platform::TuneHeap();  // as the game does, before the driver starts its threads
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window_ = SDL_CreateWindow("bench", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL);
    renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
}

Screen::~Screen() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Screen::Finish() const {
    const SDL_Rect corner{0, 0, 1, 1};
    Uint32 pixel = 0;
    // Pixels can be read back only once the drawing before them is done, so this one pixel forces
    // the wait.
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

void Screen::Present() const {
    Finish();
    SDL_RenderPresent(renderer);
}
