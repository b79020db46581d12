// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/actions/SimpleItemAction.h"

#include <vector>

namespace gf {

class GameObject;

// The horizontal rocket: two rockets fly out of the start cell to the left and to the right and hit every
// cell of the row once, while the whole row stays locked.
class HorizontalRocketBoosterAction : public SimpleItemAction {
public:
    HorizontalRocketBoosterAction();

    static constexpr float _rocketOffset = 0.1f;
    static constexpr float _speed = 7.f;
    // Where the rockets stop flying on a board the view holds; a wider board is crossed to its edges.
    static constexpr float kWorldLimitX = 3.5f;
    // How far beyond the board's edges the rockets still look for cells.
    static constexpr float kEdgeMargin = 0.2f;

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;

    GameObject* leftRocket() const { return _leftRocket; }
    GameObject* rightRocket() const { return _rightRocket; }

private:
    void HitCell(Vector2Int cell);
    void Finish();

    float _boardLeftEdge = 0.f;
    float _boardRightEdge = 0.f;
    float _leftLimit = 0.f;
    float _rightLimit = 0.f;
    // Kept apart from the objects so the flight does not depend on where they hang.
    Vector3 _leftPos;
    Vector3 _rightPos;
    std::vector<Vector2Int> _visitedCells;
    bool _isLockedSetToFalse = true;
    GameObject* _leftRocket = nullptr;
    GameObject* _rightRocket = nullptr;
};

}  // namespace gf
