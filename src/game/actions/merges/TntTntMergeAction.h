// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ExplodingMergeAction.h"

namespace gf {

// Two TNTs: a big TNT grows and burns its fuse on the cell dragged onto, then a 9 x 9 ring explosion there.
// The cell stays locked from the start until the explosion is over.
class TntTntMergeAction : public ExplodingMergeAction {
public:
    static constexpr int kRadius = 4;
    static constexpr float kWaitTime = 0.55f;

    TntTntMergeAction() : ExplodingMergeAction(kRadius, kWaitTime) {}
    void Prepare() override;

protected:
    void OnMergeStarted() override;
    void StartExplosion() override;
    void OnExplosionFinished() override;
};

}  // namespace gf
