// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Grid2D.h"
#include "engine/json/JsonFields.h"
#include "engine/math/Vector.h"

#include <map>
#include <string_view>

namespace gf {

// One board of a level: its item layers, read against the board shape BoardSpriteID names.
struct BoardData {
    static constexpr std::string_view kTypeName = "BoardData";

    // Kept with the board; nothing places the board by it.
    Vector3 BoardPosition;
    // [x, y], x from the left, y from the bottom; -1 = no item.
    Grid2D<int> NormalItemIds;
    std::map<Vector2Int, int> UnderlayItemIds;
    std::map<Vector2Int, int> OverlayItemIds;
    int BoardSpriteID = 0;

    template <class V>
    void Fields(V& v) {
        v("BoardPosition", BoardPosition);
        v("NormalItemIds", NormalItemIds, kRequired);
        v("UnderlayItemIds", UnderlayItemIds);
        v("OverlayItemIds", OverlayItemIds);
        v("BoardSpriteID", BoardSpriteID, kRequired);
    }
};

}  // namespace gf
