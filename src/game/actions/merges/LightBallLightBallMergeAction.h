// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Object.h"
#include "game/actions/ExplodeAction.h"
#include "game/actions/IItemMergeAction.h"

namespace gf {

class GameObject;
class SoundSource;

// Two light balls: they whirl on the cell dragged onto for 2.5 s, then a ring explosion wide enough to clear
// the whole board spreads from there.
class LightBallLightBallMergeAction : public ExplodeAction, public IItemMergeAction {
public:
    static constexpr int kRadius = 10;
    static constexpr float kWaitTime = 2.5f;
    static constexpr float kEffectDuration = 0.4f;

    void InitializeMergeAction(gf::Board* board, int item1ID, int item2ID, Vector2Int position1,
                               Vector2Int position2) override;
    int Item1ID() const override { return _item1ID; }
    void SetItem1ID(int id) override { _item1ID = id; }
    int Item2ID() const override { return _item2ID; }
    void SetItem2ID(int id) override { _item2ID = id; }
    void Execute() override;
    bool IsFinished() const override { return _isFinished; }

    GameObject* effectObject() const { return _effect.Get(); }

private:
    int _item1ID = -1;
    int _item2ID = -1;
    Vector2Int _position2;
    float _waitCounter = 0.f;
    bool _isExplosionStarted = false;
    gf::Handle<GameObject> _effect;
    gf::Handle<SoundSource> _sound;
};

}  // namespace gf
