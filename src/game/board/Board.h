// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Grid2D.h"
#include "engine/math/Vector.h"
#include "game/board/Cell.h"

#include <string>
#include <vector>

namespace gf {

class GameObject;
class LevelGoals;
struct BoardData;
struct BoardSpriteSaveData;

// The cells of one board of a level, built from its shape and the level's board record.
class Board {
public:
    // Size and cell types come from the shape; items of all three layers come from the pool's
    // normal items, except at BLANK and SHIFTER cells, which stay empty whatever the record says.
    Board(const BoardSpriteSaveData& shape, const BoardData& record, GameObject* boardInstance,
          std::vector<int> spawnAbleFillerItemIds);
    // An empty board of NORMAL cells, for tools and tests that place items themselves.
    Board(int width, int height);

    // Indexed [x, y]: x = column from the left, y = row from the bottom.
    Grid2D<Cell> Cells;
    std::string BoardSprite;
    Vector3 boardPosition;

    int Width() const { return _width; }
    int Height() const { return _height; }
    GameObject* boardInstance() const { return _boardInstance; }
    const std::vector<int>& spawnAbleFillerItemIds() const { return _spawnAbleFillerItemIds; }
    // SPAWNER cells in construction order (column by column, bottom to top).
    const std::vector<Vector2Int>& spawnCells() const { return _spawnCells; }
    // The goals of the level this board belongs to; null on a board outside a level.
    LevelGoals* goals() const { return _goals; }
    void SetGoals(LevelGoals* goals) { _goals = goals; }

private:
    int _width;
    int _height;
    GameObject* _boardInstance = nullptr;
    LevelGoals* _goals = nullptr;
    std::vector<int> _spawnAbleFillerItemIds;
    std::vector<Vector2Int> _spawnCells;
};

}  // namespace gf
