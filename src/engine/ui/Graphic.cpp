// SPDX-License-Identifier: MIT
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace gf {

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
    for (size_t q = 0; q + 3 < _vertices.size(); q += 4) {
        const Vertex& a = _vertices[q];
        const Vertex& c = _vertices[q + 2];
        RectF dest{std::min(a.position.x, c.position.x), std::min(a.position.y, c.position.y),
                   std::abs(c.position.x - a.position.x), std::abs(c.position.y - a.position.y)};
        if (!texture) {
            renderer.FillRect(dest, a.color);
            continue;
        }
        const auto x0 = static_cast<int32_t>(std::lround(std::min(a.uv.x, c.uv.x) * size.x));
        const auto x1 = static_cast<int32_t>(std::lround(std::max(a.uv.x, c.uv.x) * size.x));
        const auto y0 = static_cast<int32_t>(std::lround(std::min(a.uv.y, c.uv.y) * size.y));
        const auto y1 = static_cast<int32_t>(std::lround(std::max(a.uv.y, c.uv.y) * size.y));
        if (x1 <= x0 || y1 <= y0) continue;
        const RectInt source{x0, y0, x1 - x0, y1 - y0};
        // A copy meant at the texture's own size lands on whole pixels at exactly that size: a width a
        // float rounding short of it would be stretched by a pixel.
        constexpr float kSnap = 0.01f;
        if (std::abs(dest.w - static_cast<float>(source.w)) < kSnap &&
            std::abs(dest.h - static_cast<float>(source.h)) < kSnap) {
            dest = {std::round(dest.x), std::round(dest.y), static_cast<float>(source.w),
                    static_cast<float>(source.h)};
        }
        renderer.DrawTexture(*texture, source, dest, a.color);
    }
}

}  // namespace gf
