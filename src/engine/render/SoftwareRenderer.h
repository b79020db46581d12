// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/SdlRenderer.h"

namespace gf {

// Draws into an off-screen surface with SDL's software renderer: screenshots without a display.
class SoftwareRenderer final : public SdlRenderer {
public:
    explicit SoftwareRenderer(Vector2Int size, std::shared_ptr<Font> font = Font::Default());

    // The pixels drawn so far (ARGB8888).
    SDL_Surface* surface() const { return _surface; }

private:
    SoftwareRenderer(SDL_Surface* surface, std::shared_ptr<Font> font);

    SDL_Surface* _surface;
};

}  // namespace gf
