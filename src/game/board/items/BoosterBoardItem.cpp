// SPDX-License-Identifier: MIT
#include "game/board/items/BoosterBoardItem.h"

#include "engine/core/GameObject.h"
#include "game/board/ItemParticleEffect.h"
#include "game/board/ObjectPool.h"

namespace gf {

// Brings a pooled booster back to a fresh state on each activation, since flags, outline and shake
// may be left over from its last use. It then borrows a creation effect from the ObjectPool,
// unless one is still attached. Removal is only requested over the bus.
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
    // An effect put away with this item before its pop ended comes back with it and pops again.
    if (HasCreationEffect()) return;
    if (auto* pool = ObjectPool::Instance()) {
        if (GameObject* effect = pool->GetBoosterCreationEffect(transform()->position())) {
            effect->SetParent(gameObject(), true);
        }
    }
}

// Looks at direct children only and goes by the stack tag, so other effects hanging on the item do
// not count.
bool BoosterBoardItem::HasCreationEffect() const {
    for (const Transform* child : transform()->children()) {
        const auto* effect = child->gameObject()->GetComponent<ItemParticleEffect>();
        if (effect && effect->stack == ItemParticleEffect::Stack::BoosterCreation) return true;
    }
    return false;
}

void BoosterBoardItem::OnRemove() { RequestRemoval(); }

}  // namespace gf
