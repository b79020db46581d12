// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/SimpleMergeAction.h"

namespace gf {

// A merge that only starts single-booster actions at the cell dragged onto, on its first step, and is then
// finished; what it fires runs in the ordinary queue from the next step.
class ForwardingMergeAction : public SimpleMergeAction {
public:
    void Execute() override {
        if (_isFinished) return;
        FireAll();
        _isFinished = true;
    }

protected:
    virtual void FireAll() = 0;
};

}  // namespace gf
