// SPDX-License-Identifier: MIT
#include "game/board/BoardManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/core/EventManager.h"

namespace gf {

// Holds the board in play and answers the shake event with a short tween of its own transform.
// Shakes are ignored until InitializeBoard has run. Disabling drops the board pointer, so the
// board has to be handed over again afterwards.
void BoardManager::InitializeBoard(Board* board) {
    _board = board;
    HelperMethods::SetBoardItemsParent(*board, gameObject());
    dirtyColumns.assign(static_cast<size_t>(board->Width()), false);
    _isBoardInitialized = true;
}

void BoardManager::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddHandler(GameEvents::OnBoardShake, this, &BoardManager::ShakeBoard);
}

void BoardManager::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler(GameEvents::OnBoardShake, this, &BoardManager::ShakeBoard);
    }
    _board = nullptr;
    _isBoardInitialized = false;
}

void BoardManager::ShakeBoard() {
    // A request that arrives during a shake is dropped, so two tweens never move the transform
    // together.
    if (_isBoardShaking || !_isBoardInitialized) return;
    _isBoardShaking = true;
    Tweens::ShakePosition(transform(), ShakeDuration, ShakeMagnitude, kShakeVibrato, kShakeRandomness, true)
        .SetUpdate(UpdateMode::Fixed)
        .OnComplete([this] {
            _isBoardShaking = false;
            // Puts the object back at its local origin so that no offset is left behind; its
            // resting place therefore has to be local zero.
            transform()->localPosition = Vector3{};
        });
}

}  // namespace gf
