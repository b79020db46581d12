// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Object.h"
#include "game/actions/ExplodeAction.h"
#include "game/board/IItemMergeAction.h"

namespace gf {

class GameObject;

// What the merges that end in a ring explosion share: a wait on the cell dragged onto, then the explosion
// there; their effect object and sounds come from the subclasses' hooks.
class ExplodingMergeAction : public ExplodeAction, public IItemMergeAction {
public:
    void InitializeMergeAction(gf::Board* board, int item1ID, int item2ID, Vector2Int position1,
                               Vector2Int position2) override;
    int Item1ID() const override { return _item1ID; }
    void SetItem1ID(int id) override { _item1ID = id; }
    int Item2ID() const override { return _item2ID; }
    void SetItem2ID(int id) override { _item2ID = id; }
    void Execute() override;
    bool IsFinished() const override { return _isFinished; }

    GameObject* effectObject() const { return _effect.Get(); }

protected:
    ExplodingMergeAction(int radius, float waitTime) : _explosionRadius(radius), _waitTime(waitTime) {}

    // The merge starts: its effect and sounds.
    virtual void OnMergeStarted() = 0;
    // The wait is over: starts the ring explosion; subclasses add their sounds before or after it.
    virtual void StartExplosion();
    // The explosion has hit its last ring and released its locks.
    virtual void OnExplosionFinished() {}

    Vector2Int _position2;
    gf::Handle<GameObject> _effect;

private:
    int _explosionRadius;
    float _waitTime;
    int _item1ID = -1;
    int _item2ID = -1;
    float _waitCounter = 0.f;
    bool _isExplosionStarted = false;
};

}  // namespace gf
