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
    // Rectangles cleared and drawn again over the last picture (0 for a whole frame), and the pixels
    // cleared in all (the whole output for a whole frame).
    int areas = 0;
    int64_t clearedPixels = 0;
};

}  // namespace gf
