// SPDX-License-Identifier: MIT
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHash.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gf {
namespace {

// Turns a UTF-8 string into one record per character, with a quad for those that show, and draws
// the quads from a glyph atlas. Generate decodes the text, settles the size, breaks lines in
// raster pixels and places characters in canvas units; OnLayout reruns it only when the hash of
// its inputs changes, ForceMeshUpdate on every call. DrawGraphic maps the stored quads to the
// screen, once each for shadow, outline copies and fill. Vertices moved by an effect therefore
// last until the next Generate, and _vertexVersion lets LookChanged notice them.
constexpr uint32_t kReplacement = 0xFFFD;

// Decodes UTF-8 into `out`; a broken sequence becomes one replacement character.
void Decode(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many continuation bytes follow; -1 means it can't
        // start a character. 0xC3 shifted right by 5 is 6, so one follows.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. 0xC3 0xA9
        // gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        out.push_back(ok ? cp : kReplacement);
        // After a broken sequence only the lead is skipped, so a good character right behind it
        // survives: 0xE2 followed by "AB" gives a replacement, A and B.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
}

// Rounds to whole pixels and never goes below 1: size 36 at 1.5 pixels per unit is 54.
int RasterSize(float fontSize, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

}  // namespace

// Any new field that affects line breaks or placement must be mixed in here, or OnLayout keeps the
// old characters. Colours, outline and shadow stay out because they matter only when drawing.
size_t Text::LayoutInputsHash() const {
    size_t seed = 0;
    HashMix(seed, text);
    HashMix(seed, fontSize);
    HashMix(seed, static_cast<int>(horizontalAlignment));
    HashMix(seed, static_cast<int>(verticalAlignment));
    HashMix(seed, wordWrapping);
    HashMix(seed, enableAutoSizing);
    HashMix(seed, fontSizeMin);
    HashMix(seed, fontSizeMax);
    return seed;
}

// Compares against the copy made by KeepLook, which includes the colours, outline, shadow and
// vertex version that the mesh key leaves out.
bool Text::LookChanged() const { return Graphic::LookChanged() || look() != _laidLook; }

void Text::KeepLook() {
    Graphic::KeepLook();
    _laidLook = look();
}

size_t Text::MeshKey(float pixelsPerUnit) const {
    size_t seed = LayoutInputsHash();
    HashMix(seed, rectTransform()->rect().size());
    HashMix(seed, pixelsPerUnit);
    return seed;
}

void Text::OnLayout(float pixelsPerUnit) {
    // The flag forces the first run, since no value of the key can be reserved to mean "not built
    // yet".
    if (!_generated || MeshKey(pixelsPerUnit) != _meshKey) Generate(pixelsPerUnit);
}

void Text::ForceMeshUpdate() {
    Canvas* canvas = rectTransform()->canvas();
    // Generate reads the node's rectangle, so a stale layout has to be refreshed first. Without a
    // canvas, one unit counts as one pixel.
    if (canvas) canvas->LayoutIfChanged();
    Generate(canvas ? canvas->scaleFactor() : 1.f);
    _vertexVersion++;
}

// Greedy breaking, with widths in raster pixels. It rebuilds _lines on each call, so best fit can
// try one size after another.
bool Text::BreakLines(GlyphAtlas& atlas, float maxWidth, float maxHeight) {
    _lines.clear();
    const bool wrap = wordWrapping && maxWidth > 0.f;
    size_t begin = 0;
    int width = 0;
    // SIZE_MAX means the current line has no space to break at.
    size_t lastSpace = SIZE_MAX;
    int widthAtSpace = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < _codepoints.size(); ++i) {
        const uint32_t cp = _codepoints[i];
        if (cp == '\n') {
            _lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            previous = 0;
            continue;
        }
        const int advance = atlas.Measure(cp).advance + (previous ? atlas.Kerning(previous, cp) : 0);
        // A space never starts a wrap; it may hang over the edge. Requiring i > begin leaves at
        // least one character on each wrapped line, so a box narrower than a glyph can't stall the
        // loop.
        if (wrap && cp != ' ' && i > begin && static_cast<float>(width + advance) > maxWidth) {
            if (lastSpace != SIZE_MAX) {
                // The space belongs to neither line. For "ab cd" with advances of 10 and a maximum
                // of 35, the c would reach 40, so the line is [0, 2) with width 20 and the next
                // begins at 3.
                _lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
            } else {
                _lines.push_back({begin, i, width});
                begin = i;
            }
            lastSpace = SIZE_MAX;
            // The word carried over starts the new line.
            width = 0;
            previous = 0;
            // Measured afresh because the word's first character no longer kerns with what stood
            // before it.
            for (size_t k = begin; k < i; ++k) {
                width += atlas.Measure(_codepoints[k]).advance +
                         (previous ? atlas.Kerning(previous, _codepoints[k]) : 0);
                previous = _codepoints[k];
            }
            // Cancels the loop's increment, so the character that didn't fit is tried again on the
            // new line.
            i--;
            continue;
        }
        if (cp == ' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += advance;
        previous = cp;
    }
    // Runs even for empty text, which gives one line of zero width; a trailing line break likewise
    // adds an empty line.
    _lines.push_back({begin, _codepoints.size(), width});
    // Half a pixel of slack: a text exactly as wide as its box fits.
    const float slack = 0.5f;
    if (static_cast<float>(_lines.size() * static_cast<size_t>(atlas.lineSkip())) > maxHeight + slack)
        return false;
    // Still needed after wrapping: a lone wide glyph or hanging spaces can exceed the box, as can
    // any line when wrapping is off.
    return std::all_of(_lines.begin(), _lines.end(),
                       [&](const Line& line) { return static_cast<float>(line.width) <= maxWidth + slack; });
}

void Text::Generate(float pixelsPerUnit) {
    _generated = true;
    _generation++;
    _meshKey = MeshKey(pixelsPerUnit);
    _characters.clear();
    _lines.clear();
    _atlas = nullptr;
    const UiRect& r = rectTransform()->rect();
    Decode(text, _codepoints);
    const float maxWidth = r.width * pixelsPerUnit;
    const float maxHeight = r.height * pixelsPerUnit;
    _sizeUsed = fontSize;
    // Binary search over whole sizes, on the premise that if one size fits, smaller ones do too.
    // For 18 to 72 it tries 45 first, then 46 to 72 or 18 to 44. If nothing fits, the lower bound
    // is used and the text overflows.
    if (enableAutoSizing) {
        int low = static_cast<int>(std::ceil(fontSizeMin));
        int high = static_cast<int>(std::floor(fontSizeMax));
        int best = low;
        while (low <= high) {
            const int mid = (low + high) / 2;
            GlyphAtlas* atlas = GlyphAtlas::For(RasterSize(static_cast<float>(mid), pixelsPerUnit));
            if (atlas && BreakLines(*atlas, maxWidth, maxHeight)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        _sizeUsed = static_cast<float>(best);
    }
    _atlas = GlyphAtlas::For(RasterSize(_sizeUsed, pixelsPerUnit));
    if (!_atlas) {
        _bounds = {r.center().x, r.center().y, 0.f, 0.f};
        return;
    }
    // Broken again because _lines may hold the result of a trial at another size. The verdict is
    // ignored: text that doesn't fit is placed all the same.
    BreakLines(*_atlas, maxWidth, maxHeight);
    Place(*_atlas, pixelsPerUnit);
}

void Text::Place(GlyphAtlas& atlas, float pixelsPerUnit) {
    const UiRect& r = rectTransform()->rect();
    const float k = 1.f / pixelsPerUnit;  // canvas units per raster pixel
    const float lineSkip = static_cast<float>(atlas.lineSkip()) * k;
    const float ascent = static_cast<float>(atlas.ascent()) * k;
    const float descent = static_cast<float>(atlas.descent()) * k;
    const float block = lineSkip * static_cast<float>(_lines.size());
    float top = r.yMax();
    // The block is centred as a whole: two lines with a skip of 40 make 80, so the top lies 40
    // above the centre.
    if (verticalAlignment == VerticalAlignment::Middle) top = r.center().y + block * 0.5f;
    if (verticalAlignment == VerticalAlignment::Bottom) top = r.yMin() + block;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    bool any = false;
    for (size_t li = 0; li < _lines.size(); ++li) {
        const Line& line = _lines[li];
        const float width = static_cast<float>(line.width) * k;
        float pen = r.xMin();
        if (horizontalAlignment == HorizontalAlignment::Center) pen = r.center().x - width * 0.5f;
        if (horizontalAlignment == HorizontalAlignment::Right) pen = r.xMax() - width;
        const float baseline = top - ascent - lineSkip * static_cast<float>(li);
        // Running to the next line's begin takes in the swallowed space or line break, so
        // _characters keeps one entry per codepoint, in the same order.
        const size_t end = li + 1 < _lines.size() ? _lines[li + 1].begin : _codepoints.size();
        uint32_t previous = 0;
        for (size_t i = line.begin; i < end; ++i) {
            const uint32_t cp = _codepoints[i];
            TextCharacter c;
            c.codepoint = cp;
            c.line = static_cast<int>(li);
            c.baseline = baseline;
            // Breaks and the blanks a wrap swallowed sit at the line's end, without a picture.
            const bool inLine = i < line.end && cp != '\n';
            const GlyphAtlas::Glyph& g = inLine ? atlas.Rasterise(cp) : atlas.Measure(' ');
            if (inLine && previous) pen += static_cast<float>(atlas.Kerning(previous, cp)) * k;
            const float advance = inLine ? static_cast<float>(g.advance) * k : 0.f;
            c.bounds = {pen, baseline + descent, advance, ascent - descent};
            if (inLine && g.atlas.w > 0) {
                c.visible = true;
                c.atlas = g.atlas;
                const float left = pen + static_cast<float>(g.offset.x) * k;
                // The glyph offset counts y downwards, local units upwards. With k 0.5, offset -20
                // and height 20, the picture spans from the baseline to 10 above it.
                const float upper = baseline - static_cast<float>(g.offset.y) * k;
                const float right = left + static_cast<float>(g.atlas.w) * k;
                const float lower = upper - static_cast<float>(g.atlas.h) * k;
                c.vertices = {Vector2{left, lower}, Vector2{left, upper}, Vector2{right, upper},
                              Vector2{right, lower}};
                // The first visible glyph seeds the box; starting from zero would stretch it to
                // the pivot.
                minX = any ? std::min(minX, left) : left;
                maxX = any ? std::max(maxX, right) : right;
                minY = any ? std::min(minY, lower) : lower;
                maxY = any ? std::max(maxY, upper) : upper;
                any = true;
            }
            pen += advance;
            previous = inLine ? cp : 0;
            _characters.push_back(c);
        }
    }
    _bounds =
        any ? UiRect{minX, minY, maxX - minX, maxY - minY} : UiRect{r.center().x, r.center().y, 0.f, 0.f};
}

void Text::AddPass(Vector2 offset, Color tint, Vector2Int atlasSize) {
    const UiMatrix& toScreen = rectTransform()->localToScreen();
    const float iw = 1.f / static_cast<float>(atlasSize.x);
    const float ih = 1.f / static_cast<float>(atlasSize.y);
    for (const TextCharacter& c : _characters) {
        if (!c.visible) continue;
        const float u0 = static_cast<float>(c.atlas.x) * iw;
        const float u1 = static_cast<float>(c.atlas.x + c.atlas.w) * iw;
        const float v0 = static_cast<float>(c.atlas.y) * ih;
        const float v1 = static_cast<float>(c.atlas.y + c.atlas.h) * ih;
        // Vertices start at the bottom-left, while v0 is the picture's upper edge, so the bottom
        // corners take v1.
        const std::array<Vector2, 4> uvs{Vector2{u0, v1}, Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}};
        const int first = static_cast<int>(_vertices.size());
        // The offset is added after the matrix, in output pixels, so shadow and outline don't turn
        // or scale with the node.
        for (size_t i = 0; i < 4; ++i)
            _vertices.push_back({toScreen.Apply(c.vertices[i]) + offset, tint, uvs[i]});
        for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + i);
    }
}

RectF Text::DrawnRect(float pixelsPerUnit) const {
    const UiMatrix& toScreen = rectTransform()->localToScreen();
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    bool any = false;
    for (const TextCharacter& c : _characters) {
        if (!c.visible) continue;
        for (const Vector2 v : c.vertices) {
            const Vector2 p = toScreen.Apply(v);
            minX = any ? std::min(minX, p.x) : p.x;
            maxX = any ? std::max(maxX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    }
    if (!any) return {};
    // Either pass may lie on either side: growing both ways keeps it simple and still small.
    const float outline = std::max(0.f, outlineWidth) * pixelsPerUnit;
    const float growX = outline + std::abs(shadowOffset.x) * pixelsPerUnit;
    const float growY = outline + std::abs(shadowOffset.y) * pixelsPerUnit;
    // The origin moves out by one growth and the size by two. Outline 2 and shadow x 4 at scale
    // 1.5 give growX 3 + 6 = 9.
    return {minX - growX, minY - growY, maxX - minX + 2.f * growX, maxY - minY + 2.f * growY};
}

void Text::DrawGraphic(Renderer& renderer, float pixelsPerUnit) {
    if (!_atlas || _characters.empty()) return;
    const Texture* texture = _atlas->TextureFor(renderer);
    if (!texture) return;
    const Vector2Int atlasSize = _atlas->size();
    _vertices.clear();
    _indices.clear();
    if (shadowColor.a > 0.f && (shadowOffset.x != 0.f || shadowOffset.y != 0.f)) {
        // The shadow offset is y up and output pixels are y down, hence the minus. This pass goes
        // first so that the later ones cover it.
        AddPass({shadowOffset.x * pixelsPerUnit, -shadowOffset.y * pixelsPerUnit}, shadowColor, atlasSize);
    }
    if (outlineWidth > 0.f && outlineColor.a > 0.f) {
        const float w = outlineWidth * pixelsPerUnit;
        // About 1 / sqrt(2), so the diagonal copies lie as far out as the straight ones: w 3 gives
        // 2.12 on each axis.
        const float d = w * 0.7071f;
        for (const Vector2 o : {Vector2{w, 0.f}, Vector2{-w, 0.f}, Vector2{0.f, w}, Vector2{0.f, -w},
                                Vector2{d, d}, Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}}) {
            AddPass(o, outlineColor, atlasSize);
        }
    }
    // Added last to lie on top. A fully transparent fill is skipped, yet outline and shadow are
    // still drawn.
    if (color.a > 0.f) AddPass({}, color, atlasSize);
    SubmitMesh(renderer, texture);
}

}  // namespace gf
