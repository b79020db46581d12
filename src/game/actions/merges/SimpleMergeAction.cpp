// SPDX-License-Identifier: MIT
#include "game/actions/merges/SimpleMergeAction.h"

#include "game/core/EventManager.h"

namespace gf {

// Stores what a merge needs and clears the finished flag, so an instance can be started again;
// Fire turns a cell, an item id and a second value into a broadcast.
void SimpleMergeAction::InitializeMergeAction(gf::Board* board, int item1ID, int item2ID,
                                              Vector2Int position1, Vector2Int position2) {
    _board = board;
    _item1ID = item1ID;
    _item2ID = item2ID;
    _position1 = position1;
    _position2 = position2;
    _isFinished = false;
}

void SimpleMergeAction::Fire(Vector2Int cell, int itemID, int value2) {
    // Without an event manager the request is dropped.
    if (EventManager* bus = EventManager::Instance())
        bus->Broadcast<GameEvents::AddActionToHandle>(cell, itemID, value2);
}

}  // namespace gf
