// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// The usual anchor choices: a point of the parent (the node keeps its size) or a stretch along one or
// both axes (the node follows the parent's size, sizeDelta then adds to it).
enum class AnchorPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    Center,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    StretchTop,     // full width along the top edge
    StretchMiddle,  // full width through the middle
    StretchBottom,  // full width along the bottom edge
    StretchLeft,    // full height along the left edge
    StretchCenter,  // full height through the centre
    StretchRight,   // full height along the right edge
    Stretch,        // the whole parent
};

}  // namespace gf
