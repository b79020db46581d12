// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Drawable.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

// A band of `width` world units through world points, drawn with the main camera as one triangle
// strip; an optional sprite is stretched along the whole line (u from start to end, v across).
class LineRenderer : public Component, public Drawable {
public:
    std::vector<Vector3> points;
    bool loop = false;
    float width = 0.1f;
    Color color;
    // Empty: plain colour.
    std::string sprite;
    // The part of the sprite stretched over the line (texture coordinates, 0..1): u from the start to
    // the end, v from one edge of the band to the other. The whole picture by default; a part of it
    // picks a strip, such as the straight stretch of one rim of an outline picture.
    RectF textureRect{0.f, 0.f, 1.f, 1.f};
    int sortingOrder = 0;

    void SetPositions(const std::vector<Vector3>& positions) { points = positions; }
    int positionCount() const { return static_cast<int>(points.size()); }

    void Draw(Renderer& renderer) override;
    int drawOrder() const override { return sortingOrder; }
    size_t stateHash() const override;
    // The points' box grown by the longest mitre a bend may reach.
    std::optional<RectInt> ScreenBounds(Vector2Int output) const override;

private:
    std::vector<Vector2> _screen;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace gf
