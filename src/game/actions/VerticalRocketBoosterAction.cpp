// SPDX-License-Identifier: MIT
#include "game/actions/VerticalRocketBoosterAction.h"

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

// The booster's picture points up; the rockets fly nose first along their local -x.
constexpr float kSpriteTurn = 90.f;

}  // namespace

// Room for the longest line a board may have, made with the pooled action, so play does not grow it.
VerticalRocketBoosterAction::VerticalRocketBoosterAction() {
    _visitedCells.reserve(static_cast<size_t>(ItemDatabaseReader::kMaxBoardSide));
}

void VerticalRocketBoosterAction::InitializeAction(gf::Board* board, Vector2Int pos, int value1,
                                                   int /*value2*/) {
    _board = board;
    _pos = pos;
    _itemID = value1;
    _boardUpEdge = HelperMethods::GetBoardBoundaryTopY(board->Cells) + kEdgeMargin;
    _boardDownEdge = HelperMethods::GetBoardBoundaryBottomY(board->Cells) - kEdgeMargin;
    _upLimit = std::max(kWorldLimitY, _boardUpEdge);
    _downLimit = std::min(-kWorldLimitY, _boardDownEdge);

    const Vector3 centre = LevelGrid::GetCellCenterWorld(pos);
    _upPos = centre + Vector3{0.f, _rocketOffset, 0.f};
    _downPos = centre - Vector3{0.f, _rocketOffset, 0.f};
    _upRocket = RocketEffect::Take(value1, _upPos, -90.f, kSpriteTurn);
    _downRocket = RocketEffect::Take(value1, _downPos, 90.f, kSpriteTurn);

    // The other cells of the column are locked as the rockets reach them; the rockets start beyond this one.
    board->Cells.At(pos.x, pos.y).SetIsLocked(true);
    _isLockedSetToFalse = false;
    IBoardItem* item = board->Cells.At(pos.x, pos.y).BoardItem();
    if (item && !item->IsExploding()) item->OnExplode(ItemIds::kNone);

    _isFinished = false;
    _visitedCells.clear();
}

void VerticalRocketBoosterAction::Execute() {
    if (_isFinished) return;
    if (_upPos.y < _upLimit || _downPos.y > _downLimit) {
        const float step = _speed * Time::fixedDeltaTime();
        _upPos.y += step;
        _downPos.y -= step;
        if (_upRocket) _upRocket->transform()->SetPosition(_upPos);
        if (_downRocket) _downRocket->transform()->SetPosition(_downPos);
        if (_upPos.y < _boardUpEdge || _downPos.y > _boardDownEdge) {
            HitCell(LevelGrid::WorldToCellVector2Int(_upPos));
            HitCell(LevelGrid::WorldToCellVector2Int(_downPos));
        }
        return;
    }
    Finish();
}

void VerticalRocketBoosterAction::HitCell(Vector2Int cell) {
    if (!HelperMethods::IsInBoundaries(*_board, cell)) return;
    if (std::find(_visitedCells.begin(), _visitedCells.end(), cell) != _visitedCells.end()) return;
    ExplodeAction::ExplodeCell(_board, cell);
    _board->Cells.At(cell.x, cell.y).SetIsLocked(true);
    _visitedCells.push_back(cell);
}

// The start cell holds a lock of this rocket from the start, every visited cell one from its visit.
void VerticalRocketBoosterAction::Finish() {
    RocketEffect::Return(_upRocket, _itemID);
    RocketEffect::Return(_downRocket, _itemID);
    _upRocket = nullptr;
    _downRocket = nullptr;
    _isFinished = true;
    if (_isLockedSetToFalse) return;
    _isLockedSetToFalse = true;
    _board->Cells.At(_pos.x, _pos.y).SetIsLocked(false);
    for (const Vector2Int cell : _visitedCells) _board->Cells.At(cell.x, cell.y).SetIsLocked(false);
}

}  // namespace gf
