// SPDX-License-Identifier: MIT
#include "engine/render/LineRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"

#include <algorithm>
#include <cmath>

namespace gf {
namespace {

// Turns a line of world points into a textured band of triangles in screen space. Draw projects
// the points, places two vertices at each one, joins neighbouring pairs with two triangles and,
// when a sprite is set, shifts the texture coordinates onto the rasterised part before submitting
// everything in one call. ScreenBounds repeats the projection and allows for the longest mitre
// Draw can produce, so both must use the same width and mitre limit.
Vector2 Normalised(Vector2 v) {
    const float length = v.Length();
    return length > 1e-6f ? v / length : Vector2{0.f, 0.f};
}

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

// Mitres are lengthened by at most 1 / kShortestMitreCosine, so sharp bends stay bounded.
constexpr float kShortestMitreCosine = 0.25f;

}  // namespace

void LineRenderer::Draw(Renderer& renderer) {
    const Camera* camera = Camera::main();
    if (!camera || points.size() < 2 || width <= 0.f || color.a <= 0.f) return;
    const Vector2Int output = renderer.outputSize();
    const float halfWidth = width * 0.5f * camera->PixelsPerUnit(output);

    // The buffers are members so that their storage is reused from frame to frame.
    _screen.clear();
    for (const Vector3& p : points) _screen.push_back(camera->WorldToScreen(p, output));
    const bool closed = loop && _screen.size() >= 3;
    // Repeating the first point lets the closing segment be built like the others and gives the
    // seam its own vertices, so u can end at the far edge there instead of jumping back.
    if (closed) _screen.push_back(_screen.front());
    const size_t n = _screen.size();

    float total = 0.f;
    for (size_t i = 1; i < n; ++i) total += Vector2::Distance(_screen[i - 1], _screen[i]);
    // When all points fall on one pixel position there is no direction to follow, and u below
    // would divide by zero.
    if (total <= 0.f) return;

    _vertices.clear();
    _indices.clear();
    float along = 0.f;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += Vector2::Distance(_screen[i - 1], _screen[i]);
        // Ends of an open line take their segment's normal; inner points (and every point of a loop)
        // take the mitre of both, lengthened so the band keeps its width at the bend.
        const bool hasPrev = i > 0 || closed;
        const bool hasNext = i + 1 < n || closed;
        // In a loop the first and last entries are the same point, so the neighbours skip the
        // duplicate: a triangle has n = 4, point 0 looks back to 2 and point 3 looks ahead to 1.
        const Vector2 prev = hasPrev ? _screen[i > 0 ? i - 1 : n - 2] : _screen[i];
        const Vector2 next = hasNext ? _screen[i + 1 < n ? i + 1 : 1] : _screen[i];
        const Vector2 dirIn = Normalised(_screen[i] - prev);
        const Vector2 dirOut = Normalised(next - _screen[i]);
        const Vector2 normalIn = Perpendicular(hasPrev ? dirIn : dirOut);
        const Vector2 normalOut = Perpendicular(hasNext ? dirOut : dirIn);
        Vector2 mitre = Normalised(normalIn + normalOut);
        // A line that doubles straight back has opposite normals that cancel out; the outgoing
        // normal then gives a plain square edge.
        if (mitre == Vector2{0.f, 0.f}) mitre = normalOut;
        const float cosine = mitre.x * normalOut.x + mitre.y * normalOut.y;
        // A right-angle bend has a cosine of about 0.71, so the offset is 1.41 half widths.
        // Sharper bends stop at 4 half widths.
        const float extent = halfWidth / std::max(cosine, kShortestMitreCosine);
        // With textureRect.x 0.25 and w 0.5, a point halfway along the line gets u = 0.5.
        const float u = textureRect.x + textureRect.w * along / total;
        _vertices.push_back({_screen[i] + mitre * extent, color, {u, textureRect.y}});
        _vertices.push_back({_screen[i] - mitre * extent, color, {u, textureRect.y + textureRect.h}});
        if (i > 0) {
            const int a = static_cast<int>(2 * (i - 1));
            // Each point owns vertices 2i and 2i + 1, so the first segment yields triangles 0, 1,
            // 2 and 1, 3, 2, which share the diagonal from 1 to 2.
            _indices.insert(_indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }

    SpriteCache::Raster raster;
    if (!sprite.empty()) {
        SpriteCache* cache = SpriteCache::Current();
        // Cached textures belong to the cache's renderer, so nothing is drawn through a different
        // one.
        if (!cache || &cache->renderer() != &renderer) return;
        // Only the strip the line shows is rasterised; its texture coordinates move onto that raster.
        const RectF strip{std::min(textureRect.x, textureRect.x + textureRect.w),
                          std::min(textureRect.y, textureRect.y + textureRect.h), std::abs(textureRect.w),
                          std::abs(textureRect.h)};
        raster = cache->GetPart(sprite, std::max(total, halfWidth * 2.f), strip);
        if (!raster) return;
        const RectInt& r = raster.region;
        // If the whole raster is 200 pixels wide and the region starts at 50 with a width of 100,
        // u 0.25 becomes 0 and u 0.75 becomes 1.
        for (Vertex& vertex : _vertices) {
            vertex.uv = {(vertex.uv.x * static_cast<float>(raster.whole.x) - static_cast<float>(r.x)) /
                             static_cast<float>(r.w),
                         (vertex.uv.y * static_cast<float>(raster.whole.y) - static_cast<float>(r.y)) /
                             static_cast<float>(r.h)};
        }
    }
    // Without a sprite the raster is empty, and the null texture leaves the vertex colours alone.
    renderer.DrawGeometry(raster.texture.get(), _vertices.data(), static_cast<int>(_vertices.size()),
                          _indices.data(), static_cast<int>(_indices.size()));
}

std::optional<RectInt> LineRenderer::ScreenBounds(Vector2Int output) const {
    const Camera* camera = Camera::main();
    // These are the tests Draw starts with, so a line it would skip reports no pixels.
    if (!camera || points.size() < 2 || width <= 0.f || color.a <= 0.f) return RectInt{};
    Vector2 low = camera->WorldToScreen(points.front(), output);
    Vector2 high = low;
    for (const Vector3& p : points) {
        const Vector2 screen = camera->WorldToScreen(p, output);
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
    }
    // A half width of 5 pixels reaches 5 / 0.25 = 20 pixels at the sharpest mitre, plus one for
    // rounding.
    const float reach = width * 0.5f * camera->PixelsPerUnit(output) / kShortestMitreCosine + 1.f;
    return PixelsCovering(low.x - reach, low.y - reach, high.x + reach, high.y + reach);
}

size_t LineRenderer::stateHash() const {
    size_t seed = std::hash<std::string>{}(sprite);
    // The points are mixed in order, so reversing them, which flips the sprite along the line,
    // counts as a change.
    for (const Vector3& p : points) {
        HashCombine(seed, p.x);
        HashCombine(seed, p.y);
    }
    for (const float v : {width, color.r, color.g, color.b, color.a, textureRect.x, textureRect.y,
                          textureRect.w, textureRect.h})
        HashCombine(seed, v);
    HashCombine(seed, loop);
    HashCombine(seed, sortingOrder);
    return seed;
}

}  // namespace gf
