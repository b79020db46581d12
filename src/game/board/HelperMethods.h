// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Grid2D.h"
#include "engine/math/Vector.h"

#include <array>

namespace gf {

class Board;
class Cell;
class GameObject;
class IBoardItem;

// Small board utilities shared by the turn engine and the actions.
class HelperMethods {
public:
    static bool IsInBoundaries(const Board& board, Vector2Int cell);
    static bool IsInBoundaries(const Board& board, int x, int y);
    // No bounds check: callers check first.
    static IBoardItem* GetItem(const Board& board, int x, int y);
    // Null outside the board or in an empty cell.
    static IBoardItem* GetItem(const Board& board, Vector2Int cell);
    // A cover lies over the cell (false off the board).
    static bool IsCovered(const Board& board, Vector2Int cell);
    // The item never falls, or a cover holds it in its cell.
    static bool HoldsStill(const Cell& cell, const IBoardItem& item);
    // The cell holds an item the player may move: swappable, and not held by a cover.
    static bool IsSwappableAt(const Board& board, Vector2Int cell);
    // Up, down, right, left; not clipped to the board.
    static std::array<Vector2Int, 4> GetFourDirections(Vector2Int cell);
    // The cell's item leaves the board, whatever took it: a colour item counts towards its goal here, once,
    // then the item goes back to the pool and the slot empties.
    static void TakeItemOffBoard(Board& board, Cell& cell);
    // Makes every item, overlay and underlay of the board a child of `node`, keeping where it is.
    static void SetBoardItemsParent(const Board& board, GameObject* node);

    // World edges one cell beyond the outer cell centres: where projectiles leave the board.
    static float GetBoardBoundaryLeftX(const Grid2D<Cell>& cells);
    static float GetBoardBoundaryRightX(const Grid2D<Cell>& cells);
    static float GetBoardBoundaryTopY(const Grid2D<Cell>& cells);
    static float GetBoardBoundaryBottomY(const Grid2D<Cell>& cells);
};

}  // namespace gf
