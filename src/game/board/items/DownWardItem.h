// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/board/items/BoardItemBase.h"

namespace gf {

// An item that only falls: it swaps, never matches and is not hit by neighbouring matches. It is collected
// once it rests in the lowest cell of its column that items can stand in: it hides and holds its cell
// while its picture flies to the goal counter, so the goal counts it, then leaves.
class DownWardItem : public BoardItemBase {
public:
    void OnCreate() override;

    // The column's lowest NORMAL or SPAWNER cell: nothing below it can take the item any further.
    static bool IsCollectionCell(const gf::Board& board, Vector2Int cell);

protected:
    void FixedUpdate() override;

private:
    void Collect();
};

}  // namespace gf
