// SPDX-License-Identifier: MIT
#include "game/board/items/LightBallBooster.h"

#include "game/board/Board.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGoals.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace gf {

void LightBallBooster::OnClick(gf::Board* /*board*/, Vector2Int cell) {
    if (_isMoving || _isExploding || _isSwapping || _isClicked) return;
    _position = cell;
    _isClicked = true;
    OnExplode(-1);
}

// Swapped with an item, it clears that item's id, even one another light ball is clearing.
void LightBallBooster::OnSwap(IBoardItem* /*boardItem*/, IBoardItem* otherBoardItem) {
    if (_isMoving || _isExploding) return;
    _isExploding = true;
    const int colour = otherBoardItem ? otherBoardItem->ItemID() : ItemIds::kNone;
    OnRemove();
    QueueAction(_itemID, colour);
}

void LightBallBooster::OnExplode(int /*genItemId*/) {
    if (_isExploding || !_isActive || HitsCoverInstead()) return;
    _isExploding = true;
    LevelGoals* goals = _board ? _board->goals() : nullptr;
    static const std::vector<int> kNoneSkipped;
    const int colour =
        MostFrequentColour(_board, goals ? goals->ItemsGettingMatchedByLightBall : kNoneSkipped);
    // The light ball action takes the colour off the list again when it ends.
    if (colour != ItemIds::kNone && goals) goals->ItemsGettingMatchedByLightBall.push_back(colour);
    OnRemove();
    if (colour != ItemIds::kNone) QueueAction(_itemID, colour);
}

int LightBallBooster::MostFrequentColour(const gf::Board* board, const std::vector<int>& skip) {
    if (!board) return ItemIds::kNone;
    // (id, count) in the order the ids are first met, on the stack: a light ball goes off mid-cascade.
    std::array<std::pair<int, int>, ItemIds::kLastColour - ItemIds::kFirstColour + 1> slots{};
    size_t used = 0;
    for (int x = 0; x < board->Width(); ++x) {
        for (int y = 0; y < board->Height(); ++y) {
            const IBoardItem* item = board->Cells.At(x, y).BoardItem();
            if (!item || !ItemIds::IsColour(item->ItemID())) continue;
            const int id = item->ItemID();
            const auto end = slots.begin() + static_cast<std::ptrdiff_t>(used);
            const auto found =
                std::find_if(slots.begin(), end, [id](const auto& entry) { return entry.first == id; });
            if (found == end) {
                slots[used++] = {id, 1};
            } else {
                ++found->second;
            }
        }
    }
    int best = ItemIds::kNone;
    int bestCount = 0;
    for (size_t i = 0; i < used; ++i) {
        const auto [id, count] = slots[i];
        if (std::find(skip.begin(), skip.end(), id) != skip.end()) continue;
        if (count > bestCount) {
            best = id;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace gf
