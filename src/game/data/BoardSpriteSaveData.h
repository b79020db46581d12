// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Grid2D.h"
#include "game/data/CellType.h"

#include <string>
#include <string_view>

namespace gf {

// A board shape: size, the type of every cell and the board's picture. Kept in the item database.
struct BoardSpriteSaveData {
    static constexpr std::string_view kTypeName = "BoardSpriteSaveData";

    int Width = 8;
    int Height = 10;
    // [x, row from the top], as drawn: the cell (x, y) has CellTypeMatrix[x, Height - 1 - y].
    Grid2D<CellType> CellTypeMatrix;
    // Sprite name (assets/sprites/<name>.svg).
    std::string Sprite;

    CellType TypeAt(int x, int y) const { return CellTypeMatrix.At(x, Height - 1 - y); }

    template <class V>
    void Fields(V& v) {
        v("Width", Width);
        v("Height", Height);
        v("CellTypeMatrix", CellTypeMatrix);
        v("Sprite", Sprite);
    }
};

}  // namespace gf
