// SPDX-License-Identifier: MIT
#include "game/turn/ItemRemovalHandler.h"

#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"

#include <algorithm>
#include <string>

namespace gf {

// Cells to clear come in over the bus and wait in a queue until HandleItemRemoval passes them to
// Remove, which works from the overlay down to the underlay. Remove also marks the column in the
// dirty flags it shares by reference, so that the column is examined for falls.
ItemRemovalHandler::ItemRemovalHandler(Board* board, std::vector<bool>& dirtyColumns)
    : _board(board), _dirtyColumns(dirtyColumns) {
    _itemsToRemoveFromBoard.Reserve(static_cast<size_t>(board->Width()) *
                                    static_cast<size_t>(board->Height()));
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::AddItemToRemoveFromBoard>(this,
                                                              &ItemRemovalHandler::AddItemToRemoveFromBoard);
        _subscribed = true;
    }
}

ItemRemovalHandler::~ItemRemovalHandler() { TearDown(); }

void ItemRemovalHandler::TearDown() {
    if (!_subscribed) return;
    _subscribed = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::AddItemToRemoveFromBoard>(
            this, &ItemRemovalHandler::AddItemToRemoveFromBoard);
    }
}

void ItemRemovalHandler::AddItemToRemoveFromBoard(Vector2Int itemPos) {
    _itemsToRemoveFromBoard.Push(itemPos);
}

bool ItemRemovalHandler::HandleItemRemoval() {
    // The count is fixed up front: cells queued by explosions during the loop wait for the next
    // call, which keeps a chain reaction from running through in one step.
    const size_t count = _itemsToRemoveFromBoard.size();
    for (size_t i = 0; i < count; ++i) {
        const Vector2Int cell = _itemsToRemoveFromBoard.Pop();
        Remove(cell);
    }
    return !_itemsToRemoveFromBoard.empty();
}

void ItemRemovalHandler::Remove(Vector2Int position) {
    Cell& cell = _board->Cells.At(position.x, position.y);
    // Both reservations are dropped before the layers are looked at, so they end even when a cover
    // takes the hit.
    cell.SetIsGettingFilled(false);
    cell.SetIsGettingEmptied(false);
    _dirtyColumns[static_cast<size_t>(position.x)] = true;

    if (IBoardItem* overlay = cell.OverLayBoardItem()) {
        LogUtil::LogFormat("({}, {}) has overlay item", position.x, position.y);
        overlay->OnExplode(-1);
        // A cover that does not protect stays in the cell, and the hit goes on to the item below
        // in the same call.
        if (overlay->IsProtectingUnderIt()) {
            LogUtil::LogFormat("({}, {}) is protecting under it", position.x, position.y);
            cell.SetOverLayItem(nullptr);
            // The broken cover goes back to the pool like every other board object.
            if (ObjectPool* pool = ObjectPool::Instance()) pool->ReturnItem(overlay, overlay->ItemID());
            return;
        }
    }
    if (IBoardItem* item = cell.BoardItem()) {
        // Read before the item is taken off the board, after which it should not be used.
        const bool protectsGround = item->IsProtectingUnderIt();
        HelperMethods::TakeItemOffBoard(*_board, cell);
        if (protectsGround) return;
    }
    if (IBoardItem* underlay = cell.UnderLayBoardItem()) underlay->OnExplode(-1);
}

}  // namespace gf
