// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Object.h"
#include "game/actions/merges/SimpleMergeAction.h"
#include "game/audio/Sfx.h"

namespace gf {

class SoundSource;

// TNT and rocket: the two pieces spin for a second on the cell dragged onto, then rockets fly along the
// three rows and three columns around it (those that are on the board). Both cells stay locked meanwhile.
class TNTRocketMergeAction : public SimpleMergeAction {
public:
    static constexpr float kWaitTime = 1.0f;
    static constexpr float kEffectDuration = 0.2f;

    TNTRocketMergeAction();

    void InitializeMergeAction(gf::Board* board, int item1ID, int item2ID, Vector2Int position1,
                               Vector2Int position2) override;
    void Execute() override;

    // A number fixed for the life of the instance, written in its log lines.
    int hashCode() const { return _hashCode; }

private:
    void SetLocks(bool locked);
    void FireIfOnBoard(Vector2Int cell, int itemID);

    int _hashCode;
    float _counter = 0.f;
    PlayingSound _sound;
};

}  // namespace gf
