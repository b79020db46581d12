// SPDX-License-Identifier: MIT
#include "game/board/items/GeneratorItem.h"

#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/LevelGoals.h"

namespace gf {

// Sets up an item that stays put and reacts to hits next to it. A click only wobbles it, while a
// hit animates it and queues its action, as long as the level still needs its goal.
void GeneratorItem::OnCreate() {
    isFallAble = false;
    _isMatchable = false;
    _isSwappable = false;
    _isExplodeAbleByNearMatches = true;
    _isGeneratorItem = true;
}

void GeneratorItem::OnClick(gf::Board* /*board*/, Vector2Int /*cell*/) { Wobble(); }

void GeneratorItem::OnExplode(int genItemId) {
    const LevelGoals* goals = _board ? _board->goals() : nullptr;
    if (!goals || !goals->HasGoal(_itemID) || goals->IsGoalReached(_itemID)) return;
    JumpAndShake();
    QueueAction(_itemID, genItemId);
    Sfx::Play(SFXClips::MailBoxSound);
}

// The flag clears when the 0.2 second shake ends, after the 0.15 second jump. Hits in between
// still queue their action and play the sound, but start no second animation.
void GeneratorItem::JumpAndShake() {
    if (_isJumping) return;
    _isJumping = true;
    Tweens::PunchPosition(transform(), {0.f, kJumpHeight, 0.f}, kJumpDuration, 0, kJumpElasticity)
        .SetUpdate(UpdateMode::Fixed);
    // Both tweens die with this object, so the callback never outlives it.
    Tweens::ShakeScale(transform(), kShakeDuration, kShakeStrength, 0, kShakeRandomness, true)
        .SetUpdate(UpdateMode::Fixed)
        .OnComplete([this] { _isJumping = false; });
}

}  // namespace gf
