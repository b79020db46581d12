// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/actions/SimpleItemAction.h"

namespace gf {

class GameObject;

// Lifts an item picture off the board and flies it into its goal counter on the screen, then counts it. The
// action of generator items, and the base of ring explosions (which may carry a flight).
class GeneratorItemAction : public SimpleItemAction {
public:
    static constexpr Vector3 _moveUpOffset{0.f, 0.4f, 0.f};
    static constexpr float _moveUpAndScaleTime = 0.4f;
    static constexpr float _waitTime = 0.1f;
    static constexpr float _moveUpTime = 0.5f;

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;

protected:
    // Clears the flight so a reused instance forgets an earlier one.
    void ResetFlight();
    // One step of the flight; true once it has arrived (and counted the item).
    bool AdvanceFlight();

    // The flown item id; -1 = no flight.
    int _genItemID = -1;

private:
    GameObject* _flyingObject = nullptr;
    Vector3 _goalUIPos;
    Vector3 _initialPos;
    Vector3 _moveUpPos;
    Vector3 _flightStart;
    float _moveUpAndScaleCounter = 0.f;
    float _waitCounter = 0.f;
    float _moveUpCounter = 0.f;
};

}  // namespace gf
