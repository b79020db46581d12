// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

#include <cmath>

namespace gf {

// A rectangular grid of equal cells laid out in its object's frame; cell (0, 0) has its
// lower-left corner at the object's origin.
class Grid : public Component {
public:
    Vector3 cellSize{1.f, 1.f, 0.f};

    // Lower-left corner of the cell, in world space.
    Vector3 CellToWorld(Vector2Int cell) const { return transform()->TransformPoint(CellToLocal(cell)); }
    Vector3 GetCellCenterLocal(Vector2Int cell) const {
        return CellToLocal(cell) + Vector3{cellSize.x * 0.5f, cellSize.y * 0.5f, 0.f};
    }
    Vector3 GetCellCenterWorld(Vector2Int cell) const {
        return transform()->TransformPoint(GetCellCenterLocal(cell));
    }
    // The cell containing the world point; negative left of or below the grid.
    Vector2Int WorldToCell(Vector3 world) const {
        const Vector3 local = transform()->InverseTransformPoint(world);
        return {static_cast<int>(std::floor(local.x / cellSize.x)),
                static_cast<int>(std::floor(local.y / cellSize.y))};
    }

private:
    Vector3 CellToLocal(Vector2Int cell) const {
        return {static_cast<float>(cell.x) * cellSize.x, static_cast<float>(cell.y) * cellSize.y, 0.f};
    }
};

}  // namespace gf
