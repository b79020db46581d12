// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/SimpleItemAction.h"

namespace gf {

// A hit cover or ground layer: shows its burst and is done (the item and the removal pass do the rest).
// Covers also hide their picture at once.
class LayerItemAction : public SimpleItemAction {
public:
    explicit LayerItemAction(bool hidesOverlay) : _hidesOverlay(hidesOverlay) {}

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override { _isFinished = true; }

private:
    bool _hidesOverlay;
};

}  // namespace gf
