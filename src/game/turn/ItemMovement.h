// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/turn/OpenBelowCache.h"

#include <memory>
#include <vector>

namespace gf {

class Board;
class Cell;
class IBoardItem;

// Gravity: lets items fall into emptied cells (straight down, through shifter runs, diagonally
// into holes under blockers), hands them over to their target cells and reports every item that
// comes to rest. Works only on columns marked dirty. Also carries out the board shuffle.
class ItemMovement {
public:
    // Added to a falling item's speed every fixed step (world units per second).
    static constexpr float Gravity = 0.5f;
    // Fall speed of an item at rest.
    static constexpr float kRestingFallSpeed = 1.5f;
    static constexpr float kShuffleDuration = 0.5f;

    ItemMovement(Board* board, std::vector<bool>& dirtyColumns);
    ~ItemMovement();
    ItemMovement(const ItemMovement&) = delete;
    ItemMovement& operator=(const ItemMovement&) = delete;

    void TearDown();

    // One fixed step of gravity; true while something falls or waits to.
    bool MoveItems();
    // Swaps the shuffle-able items pairwise at random.
    void ShuffleItems();

private:
    // Starts a fall for the item at (x, y) when it can fall somewhere.
    bool CanFallToAnyDirection(int x, int y);
    Cell& At(int x, int y) const;
    bool IsFree(int x, int y) const;
    bool IsLandable(int x, int y) const;
    // The lowest free row below the shifter run under (x, y), or -1.
    int LandingRowBelowShifters(int x, int y) const;
    bool IsDiagonalAllowed(int x, int y, int tx) const;
    void StartFall(int x, int y, Vector2Int target);
    void MoveItemTowardsTarget(int x, int y);
    void HandOver(int x, int y, IBoardItem* item);
    void FinishMovement(Vector2Int cell);
    void SwapForShuffle(Vector2Int a, Vector2Int b);

    Board* board;
    std::vector<bool>& dirtyColumns;
    OpenBelowCache _openBelow;
    bool _subscribed = false;
    // Shuffle completions arrive from tweens; they check this is still alive.
    std::shared_ptr<char> _lifeToken = std::make_shared<char>();
};

}  // namespace gf
