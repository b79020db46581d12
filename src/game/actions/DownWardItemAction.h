// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/actions/SimpleItemAction.h"

namespace gf {

class GameObject;
class IBoardItem;

// Carries a collected downward item's picture off the board into its goal counter. Tweens drive it;
// the queue only waits for the finished flag.
class DownWardItemAction : public SimpleItemAction {
public:
    static constexpr Vector3 _moveDownOffset{0.f, 0.1f, 0.f};
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kShrinkSeconds = 0.15f;

    ~DownWardItemAction() override;
    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override {}

private:
    void Arrive();
    void ReturnPicture();

    IBoardItem* _item = nullptr;
    GameObject* _picture = nullptr;
    Vector3 _goalUIPos;
    Tween _tween;
};

}  // namespace gf
