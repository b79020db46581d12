// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Object.h"
#include "game/actions/SimpleItemAction.h"
#include "game/audio/Sfx.h"

#include <vector>

namespace gf {

class GameObject;
class IBoardItem;
class LightBallParticleEffect;
class LightBallRay;
class SoundSource;

// The light ball: charges, sends a ray to every target one after another, then destroys them all at once.
// value2 is a colour id (every item of that colour, and their near-match neighbours) or a booster id (up to
// ten random items become that booster and fire, and one more booster stays in the light ball's cell).
class LightBallBoosterAction : public SimpleItemAction {
public:
    static constexpr float ExplosionTime = 0.2f;
    static constexpr float SearchWaitTime = 0.05f;
    static constexpr float _noTargetThreshold = 0.2f;
    static constexpr int _targetCount = 10;
    static constexpr float kChargingTime = 0.3f;

    // The items marked for destruction in this run, in the order they were marked.
    std::vector<IBoardItem*> ItemsToExplode;

    LightBallBoosterAction();
    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;

    // Marks an item for the destruction (once); the rays call it when they arrive.
    void AddItemToExplode(IBoardItem* item);
    // Booster mode: a new booster of `boosterID` takes the cell (whatever stood there goes back to the
    // pool); null without a pool.
    static IBoardItem* PlaceBooster(gf::Board& board, Vector2Int cell, int boosterID);
    bool IsMarked(const IBoardItem* item) const;

private:
    void SearchForTargets();
    void SearchColourTargets();
    void SearchRandomTargets();
    void SendRay();
    void AnimateRays();
    void Finish();
    void InitiateExplosion();
    void SpawnBoosterInOwnCell();
    void DestroyTargets();
    void DamageNeighbours(Vector2Int cell);
    void ReturnEffect();

    int _boosterID = -1;
    int _matchingItemID = -1;
    bool _shouldSpawnBooster = false;
    bool _isBoosterSpawned = false;
    float _finishCounter = 0.f;
    float _initialWaitTime = kChargingTime;
    float _noTargetCounter = 0.f;
    float _searchWaitCounter = 0.1f;
    bool _isExplosionInitiated = false;

    GameObject* _effectObject = nullptr;
    LightBallParticleEffect* _effect = nullptr;
    std::vector<LightBallRay*> _targetedRays;
    std::vector<LightBallRay*> _unTargetedRays;
    // Targets in the order their rays leave; the ones before _nextDestination have a ray.
    std::vector<IBoardItem*> _rayDestinationQueue;
    size_t _nextDestination = 0;
    PlayingSound _audioSource;
};

}  // namespace gf
