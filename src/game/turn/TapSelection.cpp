// SPDX-License-Identifier: MIT
#include "game/turn/TapSelection.h"

#include "engine/core/Transform.h"
#include "game/board/IBoardItem.h"

namespace gf {

void TapSelection::Select(IBoardItem* item, Vector2Int cell) {
    Clear();
    _item = item;
    _object = item->transform()->gameObject();
    _cell = cell;
    item->Highlight(1.f);
}

void TapSelection::Clear() {
    if (IBoardItem* selected = item()) {
        selected->Highlight(0.f);
        // The pulse stops wherever it is; put the piece back to its size.
        if (!selected->IsMatching() && !selected->IsExploding()) {
            selected->transform()->localScale = Vector3::One();
        }
    }
    _item = nullptr;
    _object = {};
}

}  // namespace gf
