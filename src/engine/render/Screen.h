// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

#include <optional>

namespace gf {

// The output's size in pixels and the part of it not covered by notches or system bars, as game
// code reads them. The scene renderer keeps the size current; the platform (or a test) sets the
// safe area, which is the whole output on the desktop.
class Screen {
public:
    static int width() { return _size.x; }
    static int height() { return _size.y; }
    static Vector2Int size() { return _size; }
    static void SetSize(Vector2Int size) { _size = size; }

    // Output pixels, y down from the top-left corner.
    static RectInt safeArea() { return _safeArea.value_or(RectInt{0, 0, _size.x, _size.y}); }
    // nullopt: the whole output.
    static void SetSafeArea(std::optional<RectInt> area) { _safeArea = area; }

private:
    static inline Vector2Int _size{0, 0};
    static inline std::optional<RectInt> _safeArea;
};

}  // namespace gf
