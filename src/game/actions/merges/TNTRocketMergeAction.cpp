// SPDX-License-Identifier: MIT
#include "game/actions/merges/TNTRocketMergeAction.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actions/merges/TntRocketMergeParticleEffect.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/LogUtil.h"

namespace gf {
namespace {

// Starts a sound and a spinning effect, locks both cells, and counts fixed time in Execute until
// the rockets are due. InitializeMergeAction has to run first, since locking and firing use the
// board and cells it stores. Instance numbers come from a shared counter that starts at 1.
int NextHashCode() {
    static int next = 0;
    return ++next;
}

}  // namespace

TNTRocketMergeAction::TNTRocketMergeAction() : _hashCode(NextHashCode()) {}

void TNTRocketMergeAction::InitializeMergeAction(gf::Board* board, int item1ID, int item2ID,
                                                 Vector2Int position1, Vector2Int position2) {
    SimpleMergeAction::InitializeMergeAction(board, item1ID, item2ID, position1, position2);
    if (ObjectPool* pool = ObjectPool::Instance()) {
        GameObject* object = pool->GetTntRocketMergeParticleEffect(LevelGrid::GetCellCenterWorld(position2));
        auto* effect = object->GetComponent<TntRocketMergeParticleEffect>();
        if (!effect) effect = object->AddComponent<TntRocketMergeParticleEffect>();
        // InitializeEffect creates the pieces, so on a new effect rocket() is null until it has
        // run.
        effect->InitializeEffect(kEffectDuration);
        // The TNT may be either item. The other one's picture replaces whatever an earlier merge
        // left on the pooled rocket piece, which starts out as a horizontal rocket.
        const int rocket = item1ID == ItemIds::kTnt ? item2ID : item1ID;
        effect->rocket()->GetComponent<SpriteRenderer>()->sprite = pool->GetBoosterSprite(rocket);
    }
    _sound = Sfx::Play(SFXClips::MergeRotatingSound, true);
    SetLocks(true);
    _counter = 0.f;
    LogUtil::LogFormat("{0} tnt_rocket action initialized {1}", _hashCode, "False");
}

void TNTRocketMergeAction::Execute() {
    if (_isFinished) return;
    // At a fixed step of 0.02 s, about 50 calls end here before the rockets go.
    if (_counter < kWaitTime) {
        _counter += Time::fixedDeltaTime();
        return;
    }
    LogUtil::LogFormat("{0} tnt rocket executed", _hashCode);
    _sound.Stop();
    Fire(_position2, ItemIds::kHorizontalRocket, ItemIds::kNone);
    Fire(_position2, ItemIds::kVerticalRocket, ItemIds::kNone);
    // From cell (3, 5) the horizontal rockets take rows 4, 5 and 6 and the vertical ones columns
    // 2, 3 and 4; at an edge the neighbours outside the board are skipped.
    FireIfOnBoard(_position2 + Vector2Int{0, 1}, ItemIds::kHorizontalRocket);
    FireIfOnBoard(_position2 - Vector2Int{0, 1}, ItemIds::kHorizontalRocket);
    FireIfOnBoard(_position2 + Vector2Int{1, 0}, ItemIds::kVerticalRocket);
    FireIfOnBoard(_position2 - Vector2Int{1, 0}, ItemIds::kVerticalRocket);
    SetLocks(false);
    _isFinished = true;
}

void TNTRocketMergeAction::SetLocks(bool locked) {
    _board->Cells.At(_position1.x, _position1.y).SetIsLocked(locked);
    _board->Cells.At(_position2.x, _position2.y).SetIsLocked(locked);
}

void TNTRocketMergeAction::FireIfOnBoard(Vector2Int cell, int itemID) {
    if (HelperMethods::IsInBoundaries(*_board, cell)) Fire(cell, itemID, ItemIds::kNone);
}

}  // namespace gf
