// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/actions/SimpleItemAction.h"

#include <vector>

namespace gf {

class GameObject;

// The vertical rocket: two rockets fly out of the start cell upwards and downwards and hit every cell of the
// column once, locking each cell as they reach it.
class VerticalRocketBoosterAction : public SimpleItemAction {
public:
    VerticalRocketBoosterAction();

    static constexpr float _rocketOffset = 0.3f;
    static constexpr float _speed = 6.f;
    // Where the rockets stop flying on a board the view holds; a taller board is crossed to its edges.
    static constexpr float kWorldLimitY = 5.f;
    // How far beyond the board's edges the rockets still look for cells.
    static constexpr float kEdgeMargin = 0.2f;

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;

    GameObject* upRocket() const { return _upRocket; }
    GameObject* downRocket() const { return _downRocket; }

private:
    void HitCell(Vector2Int cell);
    void Finish();

    float _boardDownEdge = 0.f;
    float _boardUpEdge = 0.f;
    float _downLimit = 0.f;
    float _upLimit = 0.f;
    // Kept apart from the objects so the flight does not depend on where they hang.
    Vector3 _upPos;
    Vector3 _downPos;
    std::vector<Vector2Int> _visitedCells;
    bool _isLockedSetToFalse = true;
    GameObject* _upRocket = nullptr;
    GameObject* _downRocket = nullptr;
};

}  // namespace gf
