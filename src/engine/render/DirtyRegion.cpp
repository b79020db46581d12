// SPDX-License-Identifier: MIT
#include "engine/render/DirtyRegion.h"

namespace gf {
namespace {

// Gathers the areas a frame must redraw into a short list of rectangles. Reset sets the output and
// empties the list, Add clips a rectangle to that output and merges it with its neighbours, and
// whole() judges from the count and the summed area whether separate areas still pay off.
RectInt Grown(const RectInt& r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace

void DirtyRegion::Reset(Vector2Int output) {
    _output = {0, 0, output.x, output.y};
    _rects.clear();
    _whole = false;
}

void DirtyRegion::Add(const std::optional<RectInt>& rect) {
    if (_whole) return;
    if (!rect) {
        _whole = true;
        return;
    }
    RectInt added = Intersection(*rect, _output);
    if (added.empty()) return;
    // A merged rectangle may now reach others: merge until nothing is near it.
    for (size_t i = 0; i < _rects.size();) {
        // With a gap of 8, an entry spanning x 0 to 10 grows to -8 to 18 and so takes in one that
        // starts at 15.
        if (Intersects(Grown(_rects[i], kMergeGap), added)) {
            added = BoundingUnion(added, _rects[i]);
            _rects[i] = _rects.back();
            _rects.pop_back();
            // Entries already passed must be tested against the larger rectangle. Each merge
            // removes an entry, so the restarts come to an end.
            i = 0;
        } else {
            ++i;
        }
    }
    _rects.push_back(added);
}

bool DirtyRegion::whole() const {
    if (_whole || _rects.size() > kMaxRects) return true;
    int64_t pixels = 0;
    // Merged entries do not overlap, so no pixel is counted twice.
    for (const RectInt& r : _rects) pixels += r.area();
    return static_cast<double>(pixels) > kMaxShare * static_cast<double>(_output.area());
}

}  // namespace gf
