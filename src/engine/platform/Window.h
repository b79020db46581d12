// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <string>

struct SDL_Window;

namespace gf {

// How the window opens.
struct WindowOptions {
    std::string title = "Gleamfall";
    // Size in screen units; a high-DPI screen gives more pixels.
    Vector2Int size{540, 960};
    bool resizable = true;
};

// The game's desktop window (SDL2), high-DPI aware. Needs a live SdlSystem.
class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return _window; }
    uint32_t id() const;
    // Size in screen units, as mouse coordinates come.
    Vector2Int size() const;
    // Size in pixels, as the renderer draws.
    Vector2Int pixelSize() const;

private:
    SDL_Window* _window = nullptr;
};

}  // namespace gf
