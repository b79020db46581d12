// SPDX-License-Identifier: MIT
#include "engine/ui/GlyphAtlas.h"

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace gf {
namespace {

// Caches the metrics of one font size's glyphs and packs their pictures into a shared coverage
// buffer. Measure fills the metrics; Rasterise builds on it, renders the glyph, trims it, gets
// room from Place and marks the texture stale. TextureFor then uploads the whole buffer, so a
// text's glyphs must be rasterised before it is called. A new shelf can change size(), and
// coordinates divided by the earlier height no longer fit.
constexpr int kWidth = 512;
// An empty column to the right and an empty row below keep neighbouring pictures apart.
constexpr int kPadding = 1;

// The box of the pixels that show (alpha above zero); empty when none do.
RectInt Opaque(const SDL_Surface& argb) {
    // The box starts inside out, so the first pixel that shows sets all four sides; x1 still at -1
    // means none did.
    int x0 = argb.w;
    int y0 = argb.h;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < argb.h; ++y) {
        // Rows are stepped in bytes by pitch, which may be longer than the width times four.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb.pixels) + y * argb.pitch);
        for (int x = 0; x < argb.w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

GlyphAtlas* GlyphAtlas::For(int pixelSize) {
    static std::unordered_map<int, std::unique_ptr<GlyphAtlas>> atlases;
    const std::shared_ptr<Font>& font = Font::Default();
    // Tested before the map is indexed, so a refused size leaves no empty entry.
    if (!font || pixelSize <= 0) return nullptr;
    auto& atlas = atlases[pixelSize];
    // The constructor is private, out of reach of make_unique. The map holds pointers, so an atlas
    // stays put when other sizes join.
    if (!atlas) atlas.reset(new GlyphAtlas(font, pixelSize));
    return atlas.get();
}

GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font, int pixelSize)
    : _font(std::move(font)), _pixelSize(pixelSize) {
    if (TTF_Font* f = _font->At(_pixelSize)) {
        _ascent = TTF_FontAscent(f);
        _descent = TTF_FontDescent(f);
        _lineSkip = TTF_FontLineSkip(f);
    }
    // Counters change digits mid-level; measured now, a first digit then allocates nothing.
    for (uint32_t digit = '0'; digit <= '9'; ++digit) Measure(digit);
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph& GlyphAtlas::Measure(uint32_t codepoint) {
    // A glyph the font cannot measure stays in the map with zero metrics and is not asked for
    // again. References to entries survive later insertions.
    auto [it, added] = _glyphs.try_emplace(codepoint);
    if (added) {
        Glyph& g = it->second;
        if (TTF_Font* f = _font->At(_pixelSize)) {
            TTF_GlyphMetrics32(f, codepoint, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance);
        }
    }
    return it->second;
}

int GlyphAtlas::Kerning(uint32_t previous, uint32_t codepoint) {
    TTF_Font* f = _font->At(_pixelSize);
    return f ? TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint) : 0;
}

const GlyphAtlas::Glyph& GlyphAtlas::Rasterise(uint32_t codepoint) {
    Measure(codepoint);
    Glyph& g = _glyphs[codepoint];
    if (g.rasterised) return g;
    // Set before the work, so a blank or failed glyph is not rendered again at each use; its atlas
    // rectangle stays empty.
    g.rasterised = true;
    TTF_Font* f = _font->At(_pixelSize);
    SDL_Surface* picture =
        f ? TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!picture) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    if (!argb) return g;
    const RectInt shown = Opaque(*argb);
    if (shown.w > 0) {
        const RectInt place = Place(shown.w, shown.h);
        // Place returns an empty rectangle for a picture too wide for the atlas.
        if (place.w > 0) {
            for (int y = 0; y < shown.h; ++y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      (shown.y + y) * argb->pitch) +
                    shown.x;
                // Taken only after Place, whose resize may move the buffer.
                uint8_t* to =
                    &_coverage[static_cast<size_t>(place.y + y) * kWidth + static_cast<size_t>(place.x)];
                for (int x = 0; x < shown.w; ++x) to[x] = static_cast<uint8_t>(row[x] >> 24);
            }
            // For the offset below: with an ascent of 20, minX 3 and a shown box starting at (3,
            // 6), it is (3, -14), 14 pixels above the baseline.
            g.atlas = place;
            // SDL_ttf starts a one-glyph picture at the pen (or at the glyph's left when that reaches
            // behind the pen) and at the ascent above the baseline.
            g.offset = {std::min(0, g.minX) + shown.x, shown.y - _ascent};
            _textureStale = true;
        }
    }
    SDL_FreeSurface(argb);
    return g;
}

RectInt GlyphAtlas::Place(int w, int h) {
    if (w + kPadding > kWidth) return {};
    // At _shelfX 500 a picture 20 wide would need 521 of the 512 columns, so it opens a new shelf
    // below the tallest picture of this one.
    if (_shelfX + w + kPadding > kWidth) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    const RectInt place{_shelfX, _shelfY, w, h};
    _shelfX += w + kPadding;
    _shelfHeight = std::max(_shelfHeight, h + kPadding);
    _rows = std::max(_rows, _shelfY + _shelfHeight);
    // The width is fixed, so growing adds zeroed, transparent rows at the end and leaves earlier
    // glyphs in place.
    _coverage.resize(static_cast<size_t>(_rows) * kWidth);
    return place;
}

Vector2Int GlyphAtlas::size() const { return _rows > 0 ? Vector2Int{kWidth, _rows} : Vector2Int{}; }

const Texture* GlyphAtlas::TextureFor(Renderer& renderer) {
    if (_rows == 0) return nullptr;
    // A texture belongs to the renderer that made it, so a different serial forces a new upload
    // even when no glyph joined.
    if (_textureStale || !_texture || _textureRenderer != renderer.serial()) {
        // White, with the coverage as alpha: only for the upload.
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, _rows, 32, SDL_PIXELFORMAT_ARGB8888);
        // The stale flag stays set here, so the next call tries again.
        if (!pixels) return nullptr;
        for (int y = 0; y < _rows; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch);
            const uint8_t* from = &_coverage[static_cast<size_t>(y) * kWidth];
            for (int x = 0; x < kWidth; ++x) row[x] = (uint32_t{from[x]} << 24) | 0x00FFFFFFu;
        }
        _texture = renderer.CreateTexture(*pixels);
        SDL_FreeSurface(pixels);
        _textureRenderer = renderer.serial();
        _textureStale = false;
    }
    return _texture.get();
}

}  // namespace gf
