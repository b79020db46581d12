// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// A generator (mail box): stays in place and answers hits while its goal is open.
class GeneratorItem : public BoardItemBase {
public:
    static constexpr float kJumpHeight = 0.1f;
    static constexpr float kJumpDuration = 0.15f;
    static constexpr float kJumpElasticity = 0.2f;
    static constexpr float kShakeDuration = 0.2f;
    static constexpr float kShakeStrength = 0.2f;

    void OnCreate() override;
    void OnClick(gf::Board* board, Vector2Int cell) override;
    void OnExplode(int genItemId) override;

    bool IsJumping() const { return _isJumping; }

private:
    void JumpAndShake();

    bool _isJumping = false;
};

}  // namespace gf
