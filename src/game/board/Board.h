// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Grid2D.h"
#include "game/board/Cell.h"

#include <vector>

namespace gf {

// One rectangular board: its cells, addressed (x, y) with x from the left and y from the bottom.
class Board {
public:
    Board(int width, int height) : Cells(width, height, MakeCells(width, height)) {}

    Grid2D<Cell> Cells;

    int Width() const { return Cells.width(); }
    int Height() const { return Cells.height(); }

private:
    static std::vector<Cell> MakeCells(int width, int height) {
        std::vector<Cell> cells;
        cells.reserve(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) cells.emplace_back(Vector2Int{x, y}, CellType::NORMAL);
        }
        return cells;
    }
};

}  // namespace gf
