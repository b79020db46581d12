// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <utility>
#include <vector>

namespace gf {

class Board;
class GameObject;

// Puts new items on the board: chosen items (boosters, pre-level boosters) at given cells, and
// random fillers at empty, unlocked spawner cells.
class SpawnHandler {
public:
    static constexpr float kPopScale = 1.4f;
    static constexpr float kPopHalfDuration = 0.15f;

    SpawnHandler(GameObject* boardInstance, Board* board, std::vector<bool>& dirtyColumns,
                 std::vector<int> spawnAbleFillerItemIds, std::vector<Vector2Int> spawnCells);
    ~SpawnHandler();
    SpawnHandler(const SpawnHandler&) = delete;
    SpawnHandler& operator=(const SpawnHandler&) = delete;

    void TearDown();

    // The first request for a cell wins until it is placed.
    void AddBoosterToAddToTheBoard(Vector2Int itemPos, int itemID);
    bool HandleBoosterSpawn();
    bool HandleFillSpawn();

private:
    // In order of arrival, one entry per cell.
    std::vector<std::pair<Vector2Int, int>> _itemsToAddToBoard;
    Board* _board;
    GameObject* _boardInstance;
    std::vector<bool>& _dirtyColumns;
    std::vector<int> _spawnAbleFillerItemIds;
    std::vector<Vector2Int> _spawnCells;
    bool _subscribed = false;
};

}  // namespace gf
