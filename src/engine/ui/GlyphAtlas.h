// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace gf {

class Font;
class Renderer;
class Texture;

// The game font's glyphs at one pixel size: metrics on demand, and the pictures of the glyphs that
// texts show, packed into one white-on-transparent texture that is uploaded again only when a new
// glyph joins it. Texts colour it through their vertices. The atlas keeps only the coverage of its
// glyphs (a byte a pixel), and its texture is only as tall as the shelves in use.
class GlyphAtlas {
public:
    struct Glyph {
        int advance = 0;
        int minX = 0;  // the glyph's box around the pen on the baseline, pixels, y up
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        bool rasterised = false;
        // Where its picture sits in the atlas (empty for blanks) ...
        RectInt atlas;
        // ... and that picture's top-left corner from the pen on the baseline, pixels, y down.
        Vector2Int offset;
    };

    // The atlas of the default font at `pixelSize`, kept for the run; null without a font.
    static GlyphAtlas* For(int pixelSize);

    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int pixelSize() const { return _pixelSize; }
    int ascent() const { return _ascent; }
    int descent() const { return _descent; }  // below the baseline, negative
    int lineSkip() const { return _lineSkip; }

    const Glyph& Measure(uint32_t codepoint);
    // The glyph with its picture in the atlas.
    const Glyph& Rasterise(uint32_t codepoint);
    int Kerning(uint32_t previous, uint32_t codepoint);
    // Of the texture that TextureFor gives.
    Vector2Int size() const;
    // The atlas on `renderer`, uploaded when glyphs joined since; null when the renderer cannot.
    const Texture* TextureFor(Renderer& renderer);

private:
    GlyphAtlas(std::shared_ptr<Font> font, int pixelSize);
    // Room for a w x h picture; grows the atlas downwards when the shelves are full.
    RectInt Place(int w, int h);

    std::shared_ptr<Font> _font;
    int _pixelSize;
    int _ascent = 0;
    int _descent = 0;
    int _lineSkip = 0;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::vector<uint8_t> _coverage;  // kWidth a row
    int _rows = 0;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    std::shared_ptr<Texture> _texture;
    uint64_t _textureRenderer = 0;  // Renderer::serial of _texture
    bool _textureStale = true;
};

}  // namespace gf
