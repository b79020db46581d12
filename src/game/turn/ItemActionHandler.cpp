// SPDX-License-Identifier: MIT
#include "game/turn/ItemActionHandler.h"

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemKindRegistry.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/turn/LevelManager.h"

#include <algorithm>
#include <exception>
#include <string>

namespace gf {
namespace {

// Requests for item, merge and level actions arrive over the bus; each Add method obtains an
// action, initialises it and hands its ownership to this handler. HandleActions then advances them
// once per call: normal actions first, merge actions next, the level action last. RunStep does the
// work for both lists and gives each finished action to a callback, which passes it to the pool.
// The bus handlers registered in the constructor are removed by TearDown, which the destructor
// calls as well.
void Report(const char* event, const std::string& label, const std::exception& e) {
    AnalyticsHelper::sendEvent(event, label);
    Log::Error(std::string(event) + " " + label + ": " + e.what());
}

// Takes the action out of the running list, for its return to the pool.
template <typename Action>
std::unique_ptr<Action> TakeOut(std::vector<std::unique_ptr<Action>>& running, Action* action) {
    // The action must be in the list, as the result of the search is used unchecked. RunStep keeps
    // to this: its pointers come from the same list, and each is taken out once at most.
    const auto it = std::find_if(running.begin(), running.end(),
                                 [&](const auto& owned) { return owned.get() == action; });
    // Ownership has to leave the slot before the erase, which would otherwise destroy the action.
    std::unique_ptr<Action> owned = std::move(*it);
    running.erase(it);
    return owned;
}

// Executes the actions running at the start of the step once; finished or failing ones are retired. Actions
// queued meanwhile start next step.
template <typename Action, typename Retire>
void RunStep(std::vector<std::unique_ptr<Action>>& running, std::vector<Action*>& snapshot,
             const char* crashEvent, Retire retire) {
    // Execute may queue further actions, and a push can reallocate the owning list in mid-loop.
    // The raw pointers stay good, because the action objects themselves do not move.
    for (const auto& action : running) snapshot.push_back(action.get());
    for (Action* action : snapshot) {
        // Stays true when Execute or IsFinished throws, so a failing action is retired like a
        // finished one and does not throw again next step.
        bool finished = true;
        try {
            action->Execute();
            finished = action->IsFinished();
        } catch (const std::exception& e) {
            Report(crashEvent, DynamicTypeName(*action), e);
        }
        if (finished) retire(TakeOut(running, action));
    }
    snapshot.clear();
}

}  // namespace

ItemActionHandler::ItemActionHandler(Board* board) : _board(board) {
    // Rarely more than an action per cell run at once: room for that, so a busy cascade does not grow the
    // lists.
    if (board) {
        const auto cells = static_cast<size_t>(board->Width()) * static_cast<size_t>(board->Height());
        _normalItemActionsToExecute.reserve(cells);
        _actionsToExecuteThisFrame.reserve(cells);
        _mergeActionsToExecute.reserve(cells);
        _mergeActionsToExecuteThisFrame.reserve(cells);
    }
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::AddActionToHandle>(this, &ItemActionHandler::AddActionToHandle);
        bus->AddHandler<GameEvents::AddMergeActionToHandle>(this, &ItemActionHandler::AddMergeActionToHandle);
        bus->AddHandler<GameEvents::AddLevelActionToHandle>(this, &ItemActionHandler::AddLevelActionToHandle);
        bus->AddHandler<GameEvents::SkipLevelAction>(this, &ItemActionHandler::SkipLevelAction);
        _subscribed = true;
    }
}

ItemActionHandler::~ItemActionHandler() { TearDown(); }

void ItemActionHandler::TearDown() {
    // Makes a second call harmless, such as the destructor's after an explicit TearDown.
    if (!_subscribed) return;
    _subscribed = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::AddActionToHandle>(this, &ItemActionHandler::AddActionToHandle);
        bus->RemoveHandler<GameEvents::AddMergeActionToHandle>(this,
                                                               &ItemActionHandler::AddMergeActionToHandle);
        bus->RemoveHandler<GameEvents::AddLevelActionToHandle>(this,
                                                               &ItemActionHandler::AddLevelActionToHandle);
        bus->RemoveHandler<GameEvents::SkipLevelAction>(this, &ItemActionHandler::SkipLevelAction);
    }
}

void ItemActionHandler::AddActionToHandle(Vector2Int pos, int value1, int value2) {
    ObjectPool* pool = ObjectPool::Instance();
    // value1 is both the key for the pool and the id given to the action. A missing pool ends in
    // the same error branch as a pool without a match.
    std::unique_ptr<IItemAction> action = pool ? pool->GetItemActionFromPool(value1) : nullptr;
    if (!action) {
        // The item waits for an action that never comes: say so, or its cell hangs unexplained.
        Log::Error("no action for item " + std::to_string(value1) + " at (" + std::to_string(pos.x) + ", " +
                   std::to_string(pos.y) + "): dropped");
        return;
    }
    action->SetItemID(value1);
    action->InitializeAction(_board, pos, value1, value2);
    _normalItemActionsToExecute.push_back(std::move(action));
}

void ItemActionHandler::AddMergeActionToHandle(Vector2Int pos1, Vector2Int pos2) {
    ObjectPool* pool = ObjectPool::Instance();
    IBoardItem* first = HelperMethods::GetItem(*_board, pos1);
    IBoardItem* second = HelperMethods::GetItem(*_board, pos2);
    // Both cells must still hold their items when the request arrives; otherwise the merge is
    // dropped without a log entry.
    if (!pool || !first || !second) return;
    int a = first->ItemID();
    int b = second->ItemID();
    std::unique_ptr<IItemMergeAction> action = pool->GetItemMergeAction(a, b);
    // The pair is tried in both orders, so the pool needs to know it in only one of them.
    if (!action) {
        action = pool->GetItemMergeAction(b, a);
        std::swap(a, b);
    }
    if (!action) return;
    action->InitializeMergeAction(_board, a, b, pos1, pos2);
    _mergeActionsToExecute.push_back(std::move(action));
}

void ItemActionHandler::AddLevelActionToHandle(Transform* from, int value1, int value2) {
    // Assigning destroys the previous level action, even if it was still running; there is one at
    // a time.
    _levelAction = ItemKindRegistry::Instance().CreateLevelAction(ItemKindRegistry::kLevelCompletionAction);
    if (_levelAction) _levelAction->InitializeAction(_board, from, value1, value2);
}

void ItemActionHandler::SkipLevelAction() {
    if (_levelAction) _levelAction->Skip();
}

bool ItemActionHandler::HandleActions() {
    ObjectPool* pool = ObjectPool::Instance();
    RunStep(_normalItemActionsToExecute, _actionsToExecuteThisFrame, "crash_action",
            [pool](std::unique_ptr<IItemAction> action) {
                // Without a pool the action is destroyed when this callback returns.
                if (pool) pool->ReturnItemActionToPool(std::move(action));
            });
    RunStep(_mergeActionsToExecute, _mergeActionsToExecuteThisFrame, "crash_merge_action",
            [pool](std::unique_ptr<IItemMergeAction> action) {
                // The ids are read before the call below, because moving the action into an
                // argument could leave nothing to read them from.
                const int a = action->Item1ID();
                const int b = action->Item2ID();
                if (pool) pool->ReturnItemMergeAction(std::move(action), a, b);
            });

    // A finished level action stays stored until the next one replaces it, so this check is what
    // keeps it from being executed again.
    if (_levelAction && !_levelAction->IsFinished()) {
        try {
            _levelAction->Execute();
        } catch (const std::exception& e) {
            const LevelManager* level = LevelManager::Instance();
            Report("crash_level_action", std::to_string(level ? level->levelNumber : 0), e);
            _levelAction.reset();
        }
    }
    // Asked again because Execute may just have finished it. The lists are likewise judged after
    // retirement, so an action queued during this step already counts as running.
    if (_levelAction && !_levelAction->IsFinished()) return true;
    return !_normalItemActionsToExecute.empty() || !_mergeActionsToExecute.empty();
}

}  // namespace gf
