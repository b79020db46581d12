// SPDX-License-Identifier: MIT
#include "game/actions/DownWardItemAction.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGoals.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"

namespace gf {

// Flies the picture of the item in a cell to its goal counter through three chained tweens, then
// reports the item as collected. InitializeAction starts the drop; each completion stores the next
// tween in _tween, and the last one calls Arrive, which broadcasts, gives the picture back and
// sets _isFinished. The callbacks capture this, so the destructor kills the tween held in _tween.
DownWardItemAction::~DownWardItemAction() { _tween.Kill(); }

void DownWardItemAction::InitializeAction(gf::Board* board, Vector2Int pos, int value1, int /*value2*/) {
    _board = board;
    _pos = pos;
    _isFinished = false;
    IBoardItem* item = board->Cells.At(pos.x, pos.y).BoardItem();
    _item = item;
    // The cell may be empty; value1 then names the item, and the picture starts from a zero
    // position.
    const int itemId = item ? item->ItemID() : value1;
    _itemID = itemId;
    const LevelGoals* goals = board->goals();
    _goalUIPos = goals ? goals->GetGoalUIPosition(itemId) : Vector3{};
    ObjectPool* pool = ObjectPool::Instance();
    const Vector3 start = item ? item->transform()->position() : Vector3{};
    _picture = pool ? pool->GetGoalFlightPicture(itemId, start) : nullptr;
    // Without a picture there is nothing to animate, so the item is counted and the action
    // finishes inside this call.
    if (!_picture) {
        Arrive();
        return;
    }
    Transform* node = _picture->transform();
    Tweens::Scale(node, Vector3::One(), kDropSeconds).SetUpdate(UpdateMode::Fixed);
    // The relative move lowers the picture by 0.1 in 0.3 s; the flight of 0.7 s and the shrink of
    // 0.15 s follow, about 1.15 s in all.
    _tween = Tweens::Move(node, -_moveDownOffset, kDropSeconds)
                 .SetRelative()
                 .SetUpdate(UpdateMode::Fixed)
                 .OnComplete([this, node] {
                     _tween = Tweens::Move(node, _goalUIPos, kFlightSeconds)
                                  .SetUpdate(UpdateMode::Fixed)
                                  .OnComplete([this, node] {
                                      _tween = Tweens::Scale(node, Vector3{}, kShrinkSeconds)
                                                   .SetUpdate(UpdateMode::Fixed)
                                                   .OnComplete([this] { Arrive(); });
                                  });
                 });
}

// The item still holds its cell when the goal is counted, then it leaves (its own removal hook does nothing).
void DownWardItemAction::Arrive() {
    EventManager* bus = EventManager::Instance();
    if (bus) bus->Broadcast<GameEvents::OnItemExplosion>(_pos, _itemID);
    // Compared with the item remembered at the start, so that another item now in the cell is not
    // queued for removal.
    if (bus && _item && _board->Cells.At(_pos.x, _pos.y).BoardItem() == _item)
        bus->Broadcast<GameEvents::AddItemToRemoveFromBoard>(_pos);
    _item = nullptr;
    ReturnPicture();
    _isFinished = true;
}

// The picture goes back to its pool rather than being dropped, so repeated collections do not grow it.
void DownWardItemAction::ReturnPicture() {
    if (ObjectPool* pool = ObjectPool::Instance(); pool && _picture)
        pool->ReturnParticleEffect(_picture, _itemID);
    _picture = nullptr;
}

}  // namespace gf
