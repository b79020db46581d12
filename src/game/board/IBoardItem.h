// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/board/IItem.h"

namespace gf {

class Board;
class Transform;

// What the turn engine asks of, and tells to, everything that occupies a cell layer.
class IBoardItem : public IItem {
public:
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    // World units per second.
    virtual float FallSpeed() const = 0;
    virtual void SetFallSpeed(float value) = 0;
    virtual bool IsFallAble() const = 0;
    virtual bool IsMatchable() const = 0;
    virtual bool IsSwappable() const = 0;
    virtual bool IsSwapping() const = 0;
    virtual void SetIsSwapping(bool value) = 0;
    virtual Vector2Int SwappingFrom() const = 0;
    virtual void SetSwappingFrom(Vector2Int cell) = 0;
    // The cell it is moving to.
    virtual Vector2Int TargetToMove() const = 0;
    virtual void SetTargetToMove(Vector2Int cell) = 0;
    // Its own cell.
    virtual Vector2Int Position() const = 0;
    virtual void SetPosition(Vector2Int cell) = 0;
    virtual bool IsBooster() const = 0;
    virtual bool IsMoving() const = 0;
    virtual void SetIsMoving(bool value) = 0;
    virtual bool IsHighlightAble() const = 0;
    virtual gf::Board* Board() const = 0;
    virtual void SetBoard(gf::Board* board) = 0;
    virtual bool IsExploding() const = 0;
    virtual bool IsMatching() const = 0;
    virtual void SetIsMatching(bool value) = 0;
    virtual bool IsExplodeAbleByNearMatches() const = 0;
    virtual bool IsGeneratorItem() const = 0;
    virtual bool IsShuffleAble() const = 0;
    // While it is in the cell, the layer below survives a removal.
    virtual bool IsProtectingUnderIt() const = 0;
    // Outline on at 0.5 and above.
    virtual void Highlight(float value) = 0;
    virtual void SetSortingOrder(int order) = 0;
    // Its scene node.
    virtual gf::Transform* transform() const = 0;

    virtual void OnMatch() = 0;
    // `genItemId`: what set it off (-1 when nothing special did).
    virtual void OnExplode(int genItemId) = 0;
    virtual void OnRemove() = 0;
    virtual void OnTouch() = 0;
    virtual void OnClick(gf::Board* board, Vector2Int cell) = 0;
    virtual void OnSwap(IBoardItem* boardItem, IBoardItem* otherBoardItem) = 0;
};

}  // namespace gf
