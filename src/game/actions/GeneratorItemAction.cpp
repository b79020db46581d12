// SPDX-License-Identifier: MIT
#include "game/actions/GeneratorItemAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/board/Board.h"
#include "game/board/LevelGoals.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"

#include <algorithm>

namespace gf {

// Takes an item's picture through a rise, a pause and a flight to its goal counter, then counts
// the item. InitializeAction works out the points and asks the pool for the picture;
// AdvanceFlight, called once per fixed step, uses three counters as phases, each running to its
// limit before the next begins. Without a picture the phases still take their time and the item is
// still counted.
void GeneratorItemAction::InitializeAction(gf::Board* board, Vector2Int pos, int value1, int /*value2*/) {
    _board = board;
    _pos = pos;
    _isFinished = false;
    ResetFlight();
    const LevelGoals* goals = board->goals();
    _goalUIPos = goals ? goals->GetGoalUIPosition(value1) : Vector3{};
    _initialPos = LevelGrid::GetCellCenterWorld(pos);
    _moveUpPos = _initialPos + _moveUpOffset;
    ObjectPool* pool = ObjectPool::Instance();
    _flyingObject = pool ? pool->GetGoalFlightPicture(value1, _initialPos) : nullptr;
    _itemID = value1;
    _genItemID = value1;
}

void GeneratorItemAction::ResetFlight() {
    _flyingObject = nullptr;
    _genItemID = -1;
    // Zeroed counters put AdvanceFlight back into its first phase.
    _moveUpAndScaleCounter = 0.f;
    _waitCounter = 0.f;
    _moveUpCounter = 0.f;
}

void GeneratorItemAction::Execute() {
    if (AdvanceFlight()) _isFinished = true;
}

bool GeneratorItemAction::AdvanceFlight() {
    const float t = Time::fixedDeltaTime();
    Transform* node = _flyingObject ? _flyingObject->transform() : nullptr;
    if (_moveUpAndScaleCounter < _moveUpAndScaleTime) {
        _moveUpAndScaleCounter += t;
        // The last step may overshoot the phase time; the clamp then gives exactly 1, and the
        // picture ends on _moveUpPos at full scale.
        const float f = std::clamp(_moveUpAndScaleCounter / _moveUpAndScaleTime, 0.f, 1.f);
        if (node) {
            // From the current values each step, so the rise slows down towards its end.
            node->SetPosition(Vector3::Lerp(node->position(), _moveUpPos, f));
            node->localScale = Vector3::Lerp(node->localScale, Vector3::One(), f);
        }
        return false;
    }
    if (_waitCounter < _waitTime) {
        _waitCounter += t;
        // The last waiting step leaves the fixed start point for the flight, which therefore runs
        // at an even speed, unlike the rise.
        if (node) _flightStart = node->position();
        return false;
    }
    if (_moveUpCounter < _moveUpTime) {
        _moveUpCounter += t;
        const float f = std::clamp(_moveUpCounter / _moveUpTime, 0.f, 1.f);
        if (node) node->SetPosition(Vector3::Lerp(_flightStart, _goalUIPos, f));
        return false;
    }
    // Reached on the call after the last flight step. The counters stay full, so a further call
    // would count the item again; callers must stop at the first true.
    if (EventManager* bus = EventManager::Instance())
        bus->Broadcast<GameEvents::OnItemExplosion>(_pos, _itemID);
    if (ObjectPool* pool = ObjectPool::Instance(); pool && _flyingObject) {
        pool->ReturnParticleEffect(_flyingObject, _genItemID);
    }
    _flyingObject = nullptr;
    return true;
}

}  // namespace gf
