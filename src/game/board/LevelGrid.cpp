// SPDX-License-Identifier: MIT
#include "game/board/LevelGrid.h"

#include <cassert>

namespace gf {

// Keeps the scene's grid in a static pointer and passes conversions between cells and points on to
// it. Awake has to run first, as the asserts demand; an instance that Register turns down leaves
// the pointer alone.
void LevelGrid::Awake() {
    if (!Register()) return;
    gf::Grid* grid = gameObject()->GetComponent<gf::Grid>();
    if (!grid) {
        grid = gameObject()->AddComponent<gf::Grid>();
        // Only a grid added here gets this cell size; one already present keeps its own.
        grid->cellSize = {kCellSize, kCellSize, 0.f};
    }
    _grid = grid;
}

void LevelGrid::OnDestroy() {
    // Destroying an instance that does not hold the stored grid keeps the pointer.
    if (_grid && _grid->gameObject() == gameObject()) _grid = nullptr;
}

Vector3 LevelGrid::GetCellCenterWorld(Vector2Int cell) {
    assert(_grid && "no level grid in the scene");
    return _grid->GetCellCenterWorld(cell);
}

Vector2 LevelGrid::GetCellCenterLocalVector2(Vector2Int cell) {
    assert(_grid && "no level grid in the scene");
    return _grid->GetCellCenterLocal(cell).XY();
}

Vector2Int LevelGrid::WorldToCellVector2Int(Vector2 point) { return WorldToCellVector2Int(Vector3(point)); }

Vector2Int LevelGrid::WorldToCellVector2Int(Vector3 point) {
    assert(_grid && "no level grid in the scene");
    return _grid->WorldToCell({point.x, point.y, 0.f});
}

}  // namespace gf
