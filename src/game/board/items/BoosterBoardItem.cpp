// SPDX-License-Identifier: MIT
#include "game/board/items/BoosterBoardItem.h"

#include "engine/core/GameObject.h"
#include "game/board/ObjectPool.h"

namespace gf {

void BoosterBoardItem::OnEnable() {
    isFallAble = true;
    _isMatchable = false;
    _isSwappable = true;
    _isShuffleAble = true;
    _isBooster = true;
    ResetOnActivation();
    _isMatching = false;
    _isActive = true;
    _isHighlightAble = true;
    _isMoving = false;
    _isClicked = false;
    Highlight(0.f);
    if (auto* pool = ObjectPool::Instance()) {
        if (GameObject* effect = pool->GetBoosterCreationEffect(transform()->position())) {
            effect->SetParent(gameObject(), true);
        }
    }
}

void BoosterBoardItem::OnRemove() { RequestRemoval(); }

}  // namespace gf
