// SPDX-License-Identifier: MIT
#include "game/board/BoardTiles.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Board.h"
#include "game/board/LevelGrid.h"

namespace gf {

// Creates a child sprite object for each cell that is neither BLANK nor SHIFTER, shaded by the
// cell's coordinates. Each call adds a new set of tiles and removes none.
void BoardTiles::Build(const Board& board) {
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
            const CellType type = board.Cells.At(x, y).CellType();
            if (type == CellType::BLANK || type == CellType::SHIFTER) continue;
            GameObject* tile = GameObject::Create("tile", gameObject());
            tile->transform()->localPosition = Vector3(LevelGrid::GetCellCenterLocalVector2({x, y}));
            auto* sprite = tile->AddComponent<SpriteRenderer>();
            // A step sideways or upwards changes the sum by one and so flips the shade: (0, 0) and
            // (1, 1) are dark, (1, 0) and (0, 1) light.
            sprite->sprite = (x + y) % 2 == 0 ? "boards/tile_dark" : "boards/tile_light";
            sprite->sortingOrder = kSortingOrder;
        }
    }
}

}  // namespace gf
