// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

#include <optional>
#include <vector>

namespace gf {

// The parts of the output a frame must redraw. Rectangles that overlap or nearly touch are merged as
// they come; past kMaxRects rectangles or kMaxShare of the output the whole output is redrawn, which
// then costs less than the separate passes.
class DirtyRegion {
public:
    static constexpr size_t kMaxRects = 8;
    static constexpr double kMaxShare = 0.5;
    // Rectangles this close (pixels) are redrawn as one.
    static constexpr int kMergeGap = 8;

    // Empty, over an output of `output` pixels.
    void Reset(Vector2Int output);
    // Adds the part of `rect` inside the output; nullopt stands for the whole output.
    void Add(const std::optional<RectInt>& rect);
    void AddWhole() { _whole = true; }

    // The whole output must be redrawn.
    bool whole() const;
    bool empty() const { return !_whole && _rects.empty(); }
    // Disjoint in the sense that none lies within kMergeGap of another; meaningless when whole().
    const std::vector<RectInt>& rects() const { return _rects; }

private:
    RectInt _output;
    std::vector<RectInt> _rects;
    bool _whole = false;
};

}  // namespace gf
