// SPDX-License-Identifier: MIT
#include "game/board/items/DarkGrassUnderlayBoardItem.h"

#include "game/board/ItemData.h"

namespace gf {

void DarkGrassUnderlayBoardItem::ApplyTemplate(const ItemData& data) {
    UnderlayBoardItem::ApplyTemplate(data);
    _lightGrassSprite = data.secondSprite;
}

void DarkGrassUnderlayBoardItem::OnExplode(int /*genItemId*/) {
    if (_isExploding) return;
    if (!_isStageTwo) {
        QueueAction(_itemID, 0);
        if (_spriteRenderer) _spriteRenderer->sprite = _lightGrassSprite;
        _isExploding = false;
        _isStageTwo = true;
        Sfx::Play(SFXClips::BushSound);
        return;
    }
    _isExploding = true;
    PlayRandomGrassSound();
    // The light grass id is one below the dark grass id.
    QueueAction(_itemID - 1, 0);
    OnRemove();
}

}  // namespace gf
