// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/turn/CellQueue.h"

#include <vector>

namespace gf {

class Board;

// Clears the cells items asked to leave, layer by layer: a cover breaks first and shields what
// is under it, an item that protects the ground shields the underlay, otherwise the underlay is hit.
class ItemRemovalHandler {
public:
    ItemRemovalHandler(Board* board, std::vector<bool>& dirtyColumns);
    ~ItemRemovalHandler();
    ItemRemovalHandler(const ItemRemovalHandler&) = delete;
    ItemRemovalHandler& operator=(const ItemRemovalHandler&) = delete;

    void TearDown();

    // Queues the cell once, however often it is asked for before the next step.
    void AddItemToRemoveFromBoard(Vector2Int itemPos);
    // Processes the cells queued before this call; true while cells remain queued.
    bool HandleItemRemoval();

private:
    void Remove(Vector2Int cell);

    CellQueue _itemsToRemoveFromBoard;
    Board* _board;
    std::vector<bool>& _dirtyColumns;
    bool _subscribed = false;
};

}  // namespace gf
