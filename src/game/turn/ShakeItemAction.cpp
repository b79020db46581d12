// SPDX-License-Identifier: MIT
#include "game/turn/ShakeItemAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Tasks.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"

#include <algorithm>

namespace gf {
namespace {

// Rocks an item towards a neighbouring cell and back in a coroutine. InitializeAction sets the
// item and direction, then DoShake starts Rock, which chains Leg calls and pauses until Stop is
// set. Neither of the two clears Stop, so it must be false before DoShake.
Vector3 Offset(ShakeDirection d) {
    switch (d) {
        case ShakeDirection::Right:
            return {1.f, 0.f, 0.f};
        case ShakeDirection::Up:
            return {0.f, 1.f, 0.f};
        case ShakeDirection::Left:
            return {-1.f, 0.f, 0.f};
        case ShakeDirection::Down:
            return {0.f, -1.f, 0.f};
    }
    return {};
}

}  // namespace

void ShakeItemAction::InitializeAction(IBoardItem* item, ShakeDirection direction) {
    _boardItem = item;
    _direction = direction;
    _isMoving = false;
}

void ShakeItemAction::DoShake() { _routine = Rock(); }

void ShakeItemAction::Forget() {
    Stop = true;
    _routine = {};
    _boardItem = nullptr;
    _isMoving = false;
}

Task<bool> ShakeItemAction::Leg(Vector3 from, Vector3 to) {
    const double start = Time::time();
    for (float elapsed = 0.f; elapsed < _shakeTime; elapsed = static_cast<float>(Time::time() - start)) {
        // Tested before each use of _boardItem, because Forget sets Stop and nulls that pointer
        // together.
        if (Stop) co_return false;
        // Halfway through the time, at 0.15 s, the item is 0.1 units out. The exact end point is
        // not drawn here; the next leg begins on it.
        _boardItem->transform()->SetPosition(
            Vector3::Lerp(from, to, std::clamp(elapsed / _shakeTime, 0.f, 1.f)));
        // The hint may rock for minutes while the player thinks: a gentle rate redraws a third as often.
        co_await Tasks::Delay(kRockFrameMilliseconds);
    }
    co_return !Stop;
}

Task<void> ShakeItemAction::Rock() {
    _isMoving = true;
    IBoardItem* item = _boardItem;
    const Vector2Int cell = item->Position();
    gf::Board* board = item->Board();
    const Vector3 start = item->transform()->position();
    const Vector3 target = start + Offset(_direction) * kReach;
    while (!Stop) {
        for (int i = 0; i < 2 && !Stop; ++i) {
            if (co_await Leg(start, target)) co_await Leg(target, start);
        }
        // The pause of 10 times 50 ms is cut into short waits so that Stop is noticed without
        // sitting out the full half second.
        for (int i = 0; i < kPauseWaits && !Stop; ++i) co_await Tasks::Delay(kPauseWaitMilliseconds);
    }
    // Put it back, unless it has left its cell meanwhile.
    if (board && board->Cells.At(cell.x, cell.y).BoardItem() == item) item->transform()->SetPosition(start);
    _isMoving = false;
}

}  // namespace gf
