// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ExplodingMergeAction.h"
#include "game/audio/Sfx.h"

namespace gf {

class SoundSource;

// Two light balls: they whirl on the cell dragged onto for 2.5 s, then a ring explosion wide enough to clear
// the whole board spreads from there.
class LightBallLightBallMergeAction : public ExplodingMergeAction {
public:
    static constexpr int kRadius = 10;
    static constexpr float kWaitTime = 2.5f;
    static constexpr float kEffectDuration = 0.4f;

    LightBallLightBallMergeAction() : ExplodingMergeAction(kRadius, kWaitTime) {}
    void Prepare() override;

protected:
    void OnMergeStarted() override;
    void StartExplosion() override;

private:
    PlayingSound _sound;
};

}  // namespace gf
