// SPDX-License-Identifier: MIT
#include "game/actions/MatchItemAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemParticleEffect.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"

#include <algorithm>

namespace gf {

// Removes one item from its cell in up to two timed phases. A value2 of 0 starts with the shrink,
// any other value goes straight to the burst. Execute is called once per fixed step until
// _isFinished; StartExplosion hides the item and locks the cell, and the last step unlocks it and
// removes the item.
void MatchItemAction::InitializeAction(gf::Board* board, Vector2Int pos, int /*value1*/, int value2) {
    _board = board;
    _pos = pos;
    _state = value2 != 0 ? MatchState::Explode : MatchState::ScaleDown;
    _boardItem = board->Cells.At(pos.x, pos.y).BoardItem();
    _itemID = _boardItem ? _boardItem->ItemID() : -1;
    _isFinished = false;
    _counter = 0.f;
    _isExplodeInitiated = false;
}

void MatchItemAction::Execute() {
    const float step = Time::fixedDeltaTime();
    if (_state == MatchState::ScaleDown) {
        if (_counter < _scaleDownTime) {
            _counter += step;
            const float f = std::clamp(_counter / _scaleDownTime, 0.f, 1.f);
            _boardItem->transform()->localScale = Vector3::Lerp(Vector3::One(), Vector3{}, f);
        }
        if (_counter >= _scaleDownTime) {
            // Both phases share this counter, so it must start again from zero. With steps of 0.02
            // s each phase takes 8 steps, 16 in all for a matched item.
            _counter = 0.f;
            _state = MatchState::Explode;  // bursts from the next step on
        }
        return;
    }
    if (!_isExplodeInitiated) StartExplosion();
    if (_counter < _explodeTime) _counter += step;
    if (_counter < _explodeTime) return;
    _board->Cells.At(_pos.x, _pos.y).SetIsLocked(false);
    _boardItem->OnRemove();
    _isFinished = true;
}

// The item is only hidden here; it stays in its cell, locked, until Execute calls OnRemove after
// the burst time.
void MatchItemAction::StartExplosion() {
    _isExplodeInitiated = true;
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->PlayItemBurst(_itemID, LevelGrid::GetCellCenterWorld(_pos));
    _board->Cells.At(_pos.x, _pos.y).SetIsLocked(true);
    _boardItem->transform()->gameObject()->SetActive(false);
}

}  // namespace gf
