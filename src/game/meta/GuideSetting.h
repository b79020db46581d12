// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/StringI18n.h"

#include <string>

namespace gf {

// The tutorial guide of one level: highlighted cells, drag gesture and text.
struct GuideSetting {
    int Item = 0;
    int xLB = 0;
    int yLB = 0;
    int xRT = 0;
    int yRT = 0;
    int xDragStart = -1;  // negative: no drag gesture
    int yDragStart = 0;
    std::string Direction;
    StringI18n hint;

    template <class V>
    void Fields(V& v) {
        v("Item", Item);
        v("xLB", xLB);
        v("yLB", yLB);
        v("xRT", xRT);
        v("yRT", yRT);
        v("xDragStart", xDragStart);
        v("yDragStart", yDragStart);
        v("Direction", Direction);
        v("hint", hint);
    }
    bool operator==(const GuideSetting&) const = default;
};

}  // namespace gf
