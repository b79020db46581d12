// SPDX-License-Identifier: MIT
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace gf {

// Gives canvas graphics their rectangle and draws the mesh a subclass left in _vertices and
// _indices. rectTransform keeps the first component it finds and does not look it up again.
// SubmitMesh sends the mesh as triangles unless the map's b and c are both zero; then it draws
// each quad as a fill or a texture copy.
RectTransform* Graphic::rectTransform() const {
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<RectTransform>();
    return _rectTransform;
}

RectF Graphic::DrawnRect(float pixelsPerUnit) const {
    (void)pixelsPerUnit;
    return rectTransform()->screenRect();
}

void Graphic::SubmitMesh(Renderer& renderer, const Texture* texture) const {
    const UiMatrix& m = rectTransform()->localToScreen();
    if (m.b != 0.f || m.c != 0.f) {
        renderer.DrawGeometry(texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                              static_cast<int>(_indices.size()));
        return;
    }
    const Vector2 size =
        texture ? Vector2{static_cast<float>(texture->size().x), static_cast<float>(texture->size().y)}
                : Vector2{};
    // The indices are not read on this path: vertices must come in whole groups of four, and an
    // incomplete last group is skipped.
    for (size_t q = 0; q + 3 < _vertices.size(); q += 4) {
        const Vertex& a = _vertices[q];
        const Vertex& c = _vertices[q + 2];
        // On whole pixels, edge by edge: quads that meet (the pieces of a sliced frame) meet without a
        // seam at any scale, and a glyph lands at its raster's own size.
        const float left = std::round(std::min(a.position.x, c.position.x));
        const float top = std::round(std::min(a.position.y, c.position.y));
        // The size is the difference of rounded edges: 10.4 to 20.6 becomes 10 to 21, and a
        // neighbour starting at 20.6 also starts at 21.
        const RectF dest{left, top, std::round(std::max(a.position.x, c.position.x)) - left,
                         std::round(std::max(a.position.y, c.position.y)) - top};
        if (dest.w <= 0.f || dest.h <= 0.f) continue;
        if (!texture) {
            renderer.FillRect(dest, a.color);
            continue;
        }
        const auto x0 = static_cast<int32_t>(std::lround(std::min(a.uv.x, c.uv.x) * size.x));
        const auto x1 = static_cast<int32_t>(std::lround(std::max(a.uv.x, c.uv.x) * size.x));
        const auto y0 = static_cast<int32_t>(std::lround(std::min(a.uv.y, c.uv.y) * size.y));
        const auto y1 = static_cast<int32_t>(std::lround(std::max(a.uv.y, c.uv.y) * size.y));
        if (x1 > x0 && y1 > y0) renderer.DrawTexture(*texture, {x0, y0, x1 - x0, y1 - y0}, dest, a.color);
    }
}

}  // namespace gf
