// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Rect.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace gf {

class Graphic;

// Where a canvas's layouts changed the picture since it was last drawn. Each layout lists its graphics
// in draw order with the pixels each may touch; against the last layout's list, a graphic that moved or
// changed its look leaves its old and new pixels, one that came or went its own. A change it cannot
// place (the first layout, a new draw order, a different clip, too many changes) makes it the whole
// output. Graphics of the last list are compared by address only: they may be gone.
class CanvasChanges {
public:
    // Past this many changed rectangles a whole redraw costs less than the separate ones.
    static constexpr size_t kMaxAreas = 32;

    void BeginLayout() { _current.clear(); }
    // In draw order. `changed`: its look (or anything else it draws from) changed since the last layout.
    void Add(const Graphic* graphic, const RectInt& drawn, const std::optional<RectInt>& clip, bool changed);
    void EndLayout();
    void MarkWhole() { _whole = true; }
    // After Drawn: an area the next frame draws again though nothing changed there (a graphic drawn
    // from a raster of another size).
    void Redraw(const RectInt& area) { Note(area); }

    // Appends the changed areas; false when the whole output changed.
    bool Collect(std::vector<RectInt>& areas) const;
    // The picture caught up with the layouts.
    void Drawn();

private:
    struct Placed {
        const Graphic* graphic;
        RectInt drawn;
        std::optional<RectInt> clip;
        bool changed;
    };
    void Note(const RectInt& area);

    std::vector<Placed> _last;
    std::vector<Placed> _current;
    std::vector<std::pair<const Graphic*, size_t>> _lastByAddress;  // reused
    std::vector<bool> _matched;                                     // reused
    std::vector<RectInt> _areas;
    bool _whole = true;
};

}  // namespace gf
