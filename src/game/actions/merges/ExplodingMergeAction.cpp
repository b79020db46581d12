// SPDX-License-Identifier: MIT
#include "game/actions/merges/ExplodingMergeAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace gf {

// Runs a merge in two phases, a timed wait and then a ring explosion at position2, with hooks for
// subclasses at each turn. Execute counts the wait, calls StartExplosion once, and from the next
// step drives HandleExplosion until it is over.
void ExplodingMergeAction::InitializeMergeAction(gf::Board* board, int item1ID, int item2ID,
                                                 Vector2Int /*position1*/, Vector2Int position2) {
    _board = board;
    _item1ID = item1ID;
    _item2ID = item2ID;
    _position2 = position2;
    _isFinished = false;
    _isExplosionStarted = false;
    _waitCounter = 0.f;
    // Called last because a hook may read the fields set above, such as _position2.
    OnMergeStarted();
}

void ExplodingMergeAction::StartExplosion() { InitializeExplode(_board, _explosionRadius, _position2); }

void ExplodingMergeAction::Execute() {
    if (_isFinished) return;
    if (!_isExplosionStarted) {
        if (_waitCounter < _waitTime) {
            _waitCounter += Time::fixedDeltaTime();
            return;
        }
        // Marks the wait as over, so later steps go straight to the explosion.
        _isExplosionStarted = true;
        StartExplosion();
        return;
    }
    HandleExplosion();
    if (!explosionFinished()) return;
    OnExplosionFinished();
    // The burst is long over by now; the object waits hidden for this instance's next merge.
    if (GameObject* effect = _effect.Get()) effect->SetActive(false);
}

}  // namespace gf
