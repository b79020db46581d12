// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// What a renderer was asked to draw in one frame.
struct RenderStats {
    int drawCalls = 0;
    int rects = 0;
    int textures = 0;
    int texts = 0;
    int geometries = 0;
    // Pixels cleared and drawn again: the whole output for a whole frame, the changed areas otherwise.
    int64_t clearedPixels = 0;
};

}  // namespace gf
