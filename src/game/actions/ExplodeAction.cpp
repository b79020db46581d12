// SPDX-License-Identifier: MIT
#include "game/actions/ExplodeAction.h"

#include "engine/core/Time.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/core/EventManager.h"

namespace gf {

// Blows up a square of cells ring by ring. InitializeExplode locks the square and hits its centre;
// HandleExplosion, called once per fixed step, then waits ExplosionDelay before each ring, and
// ExpandAndDestroy passes the ring's cells to ExplodeCell. When the rings are spent, the locks are
// released and the finished flag is set. ExplodeCell is static and uses none of this state, so it
// also serves for single cells.
void ExplodeAction::ExplodeCell(gf::Board* board, Vector2Int cell) {
    if (!HelperMethods::IsInBoundaries(*board, cell)) return;
    IBoardItem* item = board->Cells.At(cell.x, cell.y).BoardItem();
    if (!item) {
        if (EventManager* bus = EventManager::Instance())
            bus->Broadcast<GameEvents::AddItemToRemoveFromBoard>(cell);
    } else if (!item->IsExploding()) {
        item->OnExplode(ItemIds::kNone);
    }
}

void ExplodeAction::InitializeExplode(gf::Board* board, int radius, Vector2Int pos) {
    _board = board;
    _radius = radius;
    _pos = pos;
    _isFinished = false;
    _explosionDone = false;
    _counter = 0.f;
    // The centre is hit below, so the rings start at distance 1.
    _currentExplosionArea = 1;
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnBoardShake>();
    SetIsLocked(pos, radius, true);
    IBoardItem* centre = board->Cells.At(pos.x, pos.y).BoardItem();
    if (centre && !centre->IsExploding()) centre->OnExplode(ItemIds::kNone);
}

void ExplodeAction::HandleExplosion() {
    if (_explosionDone) return;
    // With a radius of 2, rings 1 and 2 are hit; the next call finds the area at 3 and unlocks
    // without another wait.
    if (_currentExplosionArea > _radius) {
        SetIsLocked(_pos, _radius, false);
        _explosionDone = true;
        _isFinished = true;
        return;
    }
    if (_counter < ExplosionDelay) {
        _counter += Time::fixedDeltaTime();
        return;
    }
    ExpandAndDestroy();
    _counter = 0.f;
    ++_currentExplosionArea;
}

void ExplodeAction::ExpandAndDestroy() {
    const int d = _currentExplosionArea;
    for (int i = _pos.x - d; i <= _pos.x + d; ++i) {
        ExplodeCell(_board, {i, _pos.y - d});
        ExplodeCell(_board, {i, _pos.y + d});
    }
    // The rows above include the corners, so the side columns stop one short and no cell is hit
    // twice. For d = 1 that makes 2 x 3 + 2 x 1 = 8 cells.
    for (int j = _pos.y - d + 1; j <= _pos.y + d - 1; ++j) {
        ExplodeCell(_board, {_pos.x - d, j});
        ExplodeCell(_board, {_pos.x + d, j});
    }
}

void ExplodeAction::SetIsLocked(Vector2Int centre, int halfWidth, bool locked) {
    for (int x = centre.x - halfWidth; x <= centre.x + halfWidth; ++x) {
        for (int y = centre.y - halfWidth; y <= centre.y + halfWidth; ++y) {
            if (HelperMethods::IsInBoundaries(*_board, x, y)) _board->Cells.At(x, y).SetIsLocked(locked);
        }
    }
}

}  // namespace gf
