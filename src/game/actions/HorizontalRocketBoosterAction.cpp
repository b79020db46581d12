// SPDX-License-Identifier: MIT
#include "game/actions/HorizontalRocketBoosterAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/actions/ExplodeAction.h"
#include "game/actions/RocketEffect.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemDatabaseReader.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGrid.h"

#include <algorithm>

namespace gf {
namespace {

// The booster's picture points right; the rockets fly nose first along their local -x.
constexpr float kSpriteTurn = 180.f;

}  // namespace

// Room for the longest line a board may have, made with the pooled action, so play does not grow it.
HorizontalRocketBoosterAction::HorizontalRocketBoosterAction() {
    _visitedCells.reserve(static_cast<size_t>(ItemDatabaseReader::kMaxBoardSide));
}

// Locks the row, places a rocket on each side of the start cell's centre and explodes the item
// there; Execute then moves both rockets to their limits, and Finish returns them and unlocks the
// row. The flight is tracked in _leftPos and _rightPos, so cells are hit even without rocket
// objects.
void HorizontalRocketBoosterAction::InitializeAction(gf::Board* board, Vector2Int pos, int value1,
                                                     int /*value2*/) {
    _board = board;
    _pos = pos;
    _itemID = value1;
    // The edges bound the search for cells, while the limits below bound the flight and never lie
    // inside the edges.
    _boardRightEdge = HelperMethods::GetBoardBoundaryRightX(board->Cells) + kEdgeMargin;
    _boardLeftEdge = HelperMethods::GetBoardBoundaryLeftX(board->Cells) - kEdgeMargin;
    // With a right edge at 2.7 the rocket flies on to 3.5; with one at 5.2 it flies to 5.2.
    _rightLimit = std::max(kWorldLimitX, _boardRightEdge);
    _leftLimit = std::min(-kWorldLimitX, _boardLeftEdge);

    const Vector3 centre = LevelGrid::GetCellCenterWorld(pos);
    _leftPos = centre - Vector3{_rocketOffset, 0.f, 0.f};
    _rightPos = centre + Vector3{_rocketOffset, 0.f, 0.f};
    _leftRocket = RocketEffect::Take(value1, _leftPos, 0.f, kSpriteTurn);
    _rightRocket = RocketEffect::Take(value1, _rightPos, 180.f, kSpriteTurn);

    for (int x = 0; x < board->Width(); ++x) board->Cells.At(x, pos.y).SetIsLocked(true);
    _isLockedSetToFalse = false;
    IBoardItem* item = board->Cells.At(pos.x, pos.y).BoardItem();
    if (item && !item->IsExploding()) item->OnExplode(ItemIds::kNone);

    _isFinished = false;
    _visitedCells.clear();
}

void HorizontalRocketBoosterAction::Execute() {
    if (_isFinished) return;
    // Both rockets move until both have passed their limits, so the one that gets there first
    // keeps flying.
    if (_leftPos.x > _leftLimit || _rightPos.x < _rightLimit) {
        const float step = _speed * Time::fixedDeltaTime();
        _leftPos.x -= step;
        _rightPos.x += step;
        if (_leftRocket) _leftRocket->transform()->SetPosition(_leftPos);
        if (_rightRocket) _rightRocket->transform()->SetPosition(_rightPos);
        // Once both are past the edges there are no cells left to hit, and only the pictures move
        // on.
        if (_leftPos.x > _boardLeftEdge || _rightPos.x < _boardRightEdge) {
            HitCell(LevelGrid::WorldToCellVector2Int(_leftPos));
            HitCell(LevelGrid::WorldToCellVector2Int(_rightPos));
        }
        return;
    }
    Finish();
}

// The whole row is locked from the start, so a visit only hits.
void HorizontalRocketBoosterAction::HitCell(Vector2Int cell) {
    // One rocket may already be off the board while the other still crosses it.
    if (!HelperMethods::IsInBoundaries(*_board, cell)) return;
    // A rocket can stay over a cell for more than one step; only the first visit counts.
    if (std::find(_visitedCells.begin(), _visitedCells.end(), cell) != _visitedCells.end()) return;
    ExplodeAction::ExplodeCell(_board, cell);
    _visitedCells.push_back(cell);
}

void HorizontalRocketBoosterAction::Finish() {
    RocketEffect::Return(_leftRocket, _itemID);
    RocketEffect::Return(_rightRocket, _itemID);
    _leftRocket = nullptr;
    _rightRocket = nullptr;
    _isFinished = true;
    // InitializeAction lowers this flag when it takes the locks, so they are released once per
    // run.
    if (_isLockedSetToFalse) return;
    _isLockedSetToFalse = true;
    for (int x = 0; x < _board->Width(); ++x) _board->Cells.At(x, _pos.y).SetIsLocked(false);
}

}  // namespace gf
