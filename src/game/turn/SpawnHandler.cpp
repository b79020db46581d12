// SPDX-License-Identifier: MIT
#include "game/turn/SpawnHandler.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"

#include <algorithm>
#include <cassert>

namespace gf {

// Fills board cells from two sources. Booster requests arrive over the bus, wait in a queue and
// are all placed by the next HandleBoosterSpawn, while HandleFillSpawn drops random fillers into
// empty spawner cells. Both mark the columns they touch in _dirtyColumns, which is the caller's
// own vector held by reference and must outlive this object.
SpawnHandler::SpawnHandler(GameObject* boardInstance, Board* board, std::vector<bool>& dirtyColumns,
                           std::vector<int> spawnAbleFillerItemIds, std::vector<Vector2Int> spawnCells)
    : _board(board),
      _boardInstance(boardInstance),
      _dirtyColumns(dirtyColumns),
      _spawnAbleFillerItemIds(std::move(spawnAbleFillerItemIds)),
      _spawnCells(std::move(spawnCells)) {
    // A booster per cell at most waits to be placed.
    _itemsToAddToBoard.reserve(static_cast<size_t>(board->Width()) * static_cast<size_t>(board->Height()));
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::AddItemToAddToBoard>(this, &SpawnHandler::AddBoosterToAddToTheBoard);
        _subscribed = true;
    }
}

SpawnHandler::~SpawnHandler() { TearDown(); }

void SpawnHandler::TearDown() {
    if (!_subscribed) return;
    _subscribed = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::AddItemToAddToBoard>(this, &SpawnHandler::AddBoosterToAddToTheBoard);
    }
}

void SpawnHandler::AddBoosterToAddToTheBoard(Vector2Int itemPos, int itemID) {
    const bool known = std::any_of(_itemsToAddToBoard.begin(), _itemsToAddToBoard.end(),
                                   [&](const auto& entry) { return entry.first == itemPos; });
    if (!known) _itemsToAddToBoard.emplace_back(itemPos, itemID);
}

bool SpawnHandler::HandleBoosterSpawn() {
    ObjectPool* pool = ObjectPool::Instance();
    assert(pool && "the game scene has an object pool");
    const bool placed = !_itemsToAddToBoard.empty();
    for (const auto& [position, id] : _itemsToAddToBoard) {
        Cell& cell = _board->Cells.At(position.x, position.y);
        // The cell stays locked while its old item is exchanged for the booster, and is unlocked
        // once the new item and flags are in place.
        cell.SetIsLocked(true);
        IBoardItem* item = pool->GetBoosterItem(id, LevelGrid::GetCellCenterWorld(position), _board);
        item->transform()->gameObject()->SetParent(_boardInstance);
        // Set after the parent, since a local position is relative to it.
        item->transform()->localPosition = Vector3(LevelGrid::GetCellCenterLocalVector2(position));
        // The previous item has to leave before SetItem puts the booster in its place.
        HelperMethods::TakeItemOffBoard(*_board, cell);
        cell.SetIsGettingEmptied(false);
        cell.SetIsGettingFilled(false);
        cell.SetItem(item);
        item->SetTargetToMove(position);
        _dirtyColumns[static_cast<size_t>(position.x)] = true;
        cell.SetIsLocked(false);
        Transform* node = item->transform();
        // Grows to 1.4 and then returns to 1, 0.15 s each way. The callback runs after this loop
        // has moved on, so it captures the node pointer by value.
        Tweens::Scale(node, kPopScale, kPopHalfDuration).SetUpdate(UpdateMode::Fixed).OnComplete([node] {
            Tweens::Scale(node, 1.f, kPopHalfDuration).SetUpdate(UpdateMode::Fixed);
        });
    }
    _itemsToAddToBoard.clear();
    return placed;
}

bool SpawnHandler::HandleFillSpawn() {
    if (_spawnAbleFillerItemIds.empty()) return false;
    ObjectPool* pool = ObjectPool::Instance();
    assert(pool && "the game scene has an object pool");
    bool spawned = false;
    for (const Vector2Int position : _spawnCells) {
        Cell& cell = _board->Cells.At(position.x, position.y);
        // A cell that already has an item gets no second one, so each spawner yields at most one
        // filler while its cell stays occupied.
        if (cell.HasItem() || cell.IsLocked()) continue;
        const int count = static_cast<int>(_spawnAbleFillerItemIds.size());
        // With four ids the index has to lie between 0 and 3, so the upper bound passed to Range
        // must be exclusive.
        const int id = _spawnAbleFillerItemIds[static_cast<size_t>(Random::Global().Range(0, count))];
        // Born one row up, so it falls in (from beyond the edge on the top row).
        const Vector2Int above{position.x, position.y + 1};
        IBoardItem* item = pool->GetItem(id, LevelGrid::GetCellCenterWorld(above), _board);
        // The cell holds the item from here on, although it still appears one row up. The target,
        // the moving flag and the getting-filled flag below describe that fall.
        cell.SetItem(item);
        item->transform()->gameObject()->SetParent(_boardInstance, true);
        item->SetTargetToMove(position);
        item->SetIsMoving(true);
        _dirtyColumns[static_cast<size_t>(position.x)] = true;
        cell.SetIsGettingFilled(true);
        cell.SetIsGettingEmptied(false);
        spawned = true;
    }
    return spawned;
}

}  // namespace gf
