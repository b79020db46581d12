// SPDX-License-Identifier: MIT
#include "engine/render/NullRenderer.h"

#include "engine/log/Log.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace gf {
namespace {

// Stands in for a drawing backend where there is no display: text size comes from arithmetic,
// textures carry nothing but their dimensions, and screenshots fail with a log entry.
class NullTexture final : public Texture {
public:
    explicit NullTexture(Vector2Int size) : Texture(size) {}
};

}  // namespace

// Two characters at size 20 measure 0.6 * 20 * 2 = 24 by 1.17 * 20 = 23.4, rounded to 23.
Vector2Int NullRenderer::MeasureText(std::string_view text, int pixelSize) {
    int characters = 0;
    for (const char c : text) {
        // An accented letter stored as two bytes thus counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) characters++;  // skip UTF-8 continuation bytes
    }
    return {static_cast<int32_t>(std::lround(0.6 * pixelSize * characters)),
            static_cast<int32_t>(std::lround(1.17 * pixelSize))};
}

// Only the surface's width and height are read.
std::shared_ptr<Texture> NullRenderer::CreateTexture(SDL_Surface& pixels) {
    return std::make_shared<NullTexture>(Vector2Int{pixels.w, pixels.h});
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Error(fmt::format("cannot write screenshot {}: the null renderer has no pixels", path));
    return false;
}

}  // namespace gf
