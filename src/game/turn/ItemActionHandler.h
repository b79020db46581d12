// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/board/IItemAction.h"
#include "game/board/IItemMergeAction.h"
#include "game/board/ILevelAction.h"

#include <memory>
#include <vector>

namespace gf {

class Board;
class Transform;

// Creates the actions items ask for over the bus (from the object pool), advances every running action once
// per fixed step and retires finished ones. A failing action is dropped and reported; the board goes on.
class ItemActionHandler {
public:
    explicit ItemActionHandler(Board* board);
    ~ItemActionHandler();
    ItemActionHandler(const ItemActionHandler&) = delete;
    ItemActionHandler& operator=(const ItemActionHandler&) = delete;

    void TearDown();

    void AddActionToHandle(Vector2Int pos, int value1, int value2);
    void AddMergeActionToHandle(Vector2Int pos1, Vector2Int pos2);
    void AddLevelActionToHandle(Transform* from, int value1, int value2);
    void SkipLevelAction();
    // True while any action runs.
    bool HandleActions();

    size_t runningActionCount() const { return _normalItemActionsToExecute.size(); }
    size_t runningMergeActionCount() const { return _mergeActionsToExecute.size(); }

private:
    Board* _board;
    std::vector<std::unique_ptr<IItemAction>> _normalItemActionsToExecute;
    std::vector<IItemAction*> _actionsToExecuteThisFrame;
    std::vector<std::unique_ptr<IItemMergeAction>> _mergeActionsToExecute;
    std::vector<IItemMergeAction*> _mergeActionsToExecuteThisFrame;
    std::unique_ptr<ILevelAction> _levelAction;
    bool _subscribed = false;
};

}  // namespace gf
