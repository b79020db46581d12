// SPDX-License-Identifier: MIT
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace gf {

// Holds one SDL window from construction to destruction and asks SDL for its id and sizes on each
// call, so a resize needs no bookkeeping here. If SDL cannot open the window the constructor
// throws, so a constructed object starts with a real handle.
Window::Window(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.size.x, options.size.y, flags);
    if (!_window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
}

Window::~Window() { SDL_DestroyWindow(_window); }

uint32_t Window::id() const { return SDL_GetWindowID(_window); }

Vector2Int Window::size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

Vector2Int Window::pixelSize() const {
    int w = 0;
    int h = 0;
    // Differs from size() on a high-DPI screen: at scale 2, 540x960 units are 1080x1920 pixels.
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    return {w, h};
}

}  // namespace gf
