// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"
#include "game/turn/ShakeDirection.h"

namespace gf {

class IBoardItem;

// The hint's rocking item: it moves a little towards its swap partner and back until stopped.
class ShakeItemAction {
public:
    static constexpr float _shakeTime = 0.3f;
    static constexpr float kReach = 0.2f;
    static constexpr int kPauseWaits = 10;
    static constexpr int kPauseWaitMilliseconds = 50;
    // One step of the rocking every this many milliseconds (20 a second).
    static constexpr int kRockFrameMilliseconds = 50;

    void InitializeAction(IBoardItem* item, ShakeDirection direction);
    // Starts the rocking; it runs on the frame loop until Stop is set.
    void DoShake();

    bool Stop = false;
    bool IsMoving() const { return _isMoving; }
    // Forgets the item and stops (the board manager going inactive).
    void Forget();

private:
    Task<void> Rock();
    // Moves from `from` to `to` over the shake time; false when stopped on the way.
    Task<bool> Leg(Vector3 from, Vector3 to);

    IBoardItem* _boardItem = nullptr;
    ShakeDirection _direction = ShakeDirection::Right;
    bool _isMoving = false;
    Task<void> _routine;
};

}  // namespace gf
