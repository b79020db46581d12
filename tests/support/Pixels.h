// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace gf::test {

// One 8-bit RGBA pixel, for comparing screenshots.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
    static Rgba From(Color c) {
        auto byte = [](float v) { return static_cast<uint8_t>(v * 255.f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    // Largest difference of the colour channels (alpha ignored).
    int DistanceTo(const Rgba& o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
    friend std::ostream& operator<<(std::ostream& os, const Rgba& p) {
        return os << "rgba(" << int{p.r} << ", " << int{p.g} << ", " << int{p.b} << ", " << int{p.a} << ")";
    }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Any surface as ARGB8888, which PixelAt reads; takes ownership of `surface`.
inline SurfacePtr ToArgb(SDL_Surface* surface) {
    SurfacePtr owned{surface, &SDL_FreeSurface};
    return {owned ? SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
            &SDL_FreeSurface};
}

inline Rgba PixelAt(const SDL_Surface& argb, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(argb.pixels) + static_cast<ptrdiff_t>(y) * argb.pitch;
    uint32_t value = 0;
    SDL_memcpy(&value, row + static_cast<ptrdiff_t>(x) * 4, 4);
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value),
            static_cast<uint8_t>(value >> 24)};
}

// Every pixel of a 32-bit surface, row by row, for comparing whole pictures.
inline std::vector<uint32_t> SurfacePixels(const SDL_Surface& surface) {
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h));
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface.pitch);
        pixels.insert(pixels.end(), row, row + surface.w);
    }
    return pixels;
}

}  // namespace gf::test
