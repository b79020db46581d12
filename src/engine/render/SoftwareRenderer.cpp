// SPDX-License-Identifier: MIT
#include "engine/render/SoftwareRenderer.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace gf {
namespace {

// Allocates an ARGB8888 surface, binds an SDL software renderer to it, and passes both to the
// SdlRenderer base, which takes ownership of the two.
SDL_Surface* CreateTarget(Vector2Int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(std::string("cannot create off-screen surface: ") + SDL_GetError());
    return surface;
}

SDL_Renderer* CreateSoftware(SDL_Surface* surface) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // No SdlRenderer exists yet to own the surface, so a failure here has to free it before
        // throwing.
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot create software renderer: ") + SDL_GetError());
    }
    return renderer;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(Vector2Int size, std::shared_ptr<Font> font)
    : SoftwareRenderer(CreateTarget(size), std::move(font)) {}

// `_surface` is a second, non-owning pointer to the target the base holds.
SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface, std::shared_ptr<Font> font)
    : SdlRenderer(CreateSoftware(surface), surface, std::move(font)), _surface(surface) {}

}  // namespace gf
