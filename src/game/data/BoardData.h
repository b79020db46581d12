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
    // A BoardSpriteID that names no drawn shape: a plain rectangle the size of NormalItemIds, spawners
    // along its top row. Big boards need no shape of their own in the item database.
    static constexpr int kPlainShape = -1;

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
