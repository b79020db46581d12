// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Grid.h"
#include "game/core/Singleton.h"

namespace gf {

// Converts between cell positions and world positions through the scene's grid of 0.5-unit cells.
// The board objects sit at the grid's origin, so a cell's local centre is also where an item rests.
class LevelGrid : public Singleton<LevelGrid> {
public:
    static constexpr float kCellSize = 0.5f;

    static gf::Grid* Grid() { return _grid; }

    static Vector3 GetCellCenterWorld(Vector2Int cell);
    static Vector2 GetCellCenterLocalVector2(Vector2Int cell);
    static Vector2Int WorldToCellVector2Int(Vector2 point);
    static Vector2Int WorldToCellVector2Int(Vector3 point);

protected:
    // Stores the grid on the same object (adding one of 0.5-unit cells when the scene has none).
    void Awake() override;
    void OnDestroy() override;

private:
    static inline gf::Grid* _grid = nullptr;
};

}  // namespace gf
