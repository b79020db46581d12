// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/GeneratorItemAction.h"

namespace gf {

// Clears a square around a centre ring by ring, holding locks on the whole square meanwhile. The base of TNT
// and of the merges that explode; it can carry a goal flight as well.
class ExplodeAction : public GeneratorItemAction {
public:
    static constexpr float ExplosionDelay = 0.075f;

    // Hits one cell: an empty cell is queued for removal (its layers take the hit), an item that is not
    // already exploding is exploded. Outside the board nothing happens.
    static void ExplodeCell(gf::Board* board, Vector2Int cell);

protected:
    void InitializeExplode(gf::Board* board, int radius, Vector2Int pos);
    // One step: waits ExplosionDelay, hits the next ring; after the last ring releases the locks once.
    void HandleExplosion();
    bool explosionFinished() const { return _explosionDone; }

    int _radius = 2;

private:
    void ExpandAndDestroy();
    void SetIsLocked(Vector2Int centre, int halfWidth, bool locked);

    float _counter = 0.f;
    int _currentExplosionArea = 1;
    bool _explosionDone = false;
};

}  // namespace gf
