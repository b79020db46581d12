// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <cstdint>

namespace gf {

// One character of a laid-out text, in its node's local canvas units (y up). An effect may move the
// vertices; the text draws them until it lays the text out again.
struct TextCharacter {
    uint32_t codepoint = 0;
    // Blanks and line breaks have no picture.
    bool visible = false;
    int line = 0;
    // Bottom-left, top-left, top-right, bottom-right of its picture.
    std::array<Vector2, 4> vertices{};
    float baseline = 0.f;
    // From the pen to the next pen, and from the font's descent to its ascent.
    UiRect bounds;
    // Its picture in the glyph atlas, pixels.
    RectInt atlas;

    Vector2 baselineMidpoint() const { return {bounds.center().x, baseline}; }
};

}  // namespace gf
