// SPDX-License-Identifier: MIT
#include "game/actions/LightBallBoosterAction.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actions/LightBallParticleEffect.h"
#include "game/actions/LightBallRay.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGoals.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/turn/LevelManager.h"

#include <algorithm>

namespace gf {
namespace {

// Charges a light ball, sends rays from it to target items and then explodes the marked ones.
// InitializeAction locks input and the ball's cell and collects targets; Execute waits out the
// charge, then SendRay and AnimateRays pass rays between the free and the flying list until no
// target is left, and Finish explodes ItemsToExplode and ends the run. There are two modes: a
// booster id picks random targets, while any lower id picks the items that carry it.
template <GameEvents E>
void Broadcast() {
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<E>();
}

}  // namespace

// Every cell of a phone-sized board can be a target, and the rays are the effect's: the storage is made
// with the pooled action, so a light ball in play does not grow it. A larger board grows it once; room
// for the largest (64 x 64) in each of the fifteen pooled actions would hold a megabyte for nothing.
LightBallBoosterAction::LightBallBoosterAction() {
    constexpr size_t kPhoneBoardCells = 16 * 16;
    ItemsToExplode.reserve(kPhoneBoardCells);
    _rayDestinationQueue.reserve(kPhoneBoardCells);
    _targetedRays.reserve(LightBallParticleEffect::kRayCount);
    _unTargetedRays.reserve(LightBallParticleEffect::kRayCount);
}

void LightBallBoosterAction::InitializeAction(gf::Board* board, Vector2Int pos, int /*value1*/, int value2) {
    _board = board;
    _pos = pos;
    _finishCounter = 0.f;
    _isBoosterSpawned = false;
    _boosterID = value2;
    _matchingItemID = value2;
    _initialWaitTime = kChargingTime;
    // value2 fills both roles above: from kTnt up it is the booster to spawn, below that the item
    // id to match.
    _shouldSpawnBooster = value2 >= ItemIds::kTnt;
    _isFinished = false;
    _isExplosionInitiated = false;
    _noTargetCounter = 0.f;
    ItemsToExplode.clear();
    _rayDestinationQueue.clear();
    _nextDestination = 0;
    _targetedRays.clear();
    _unTargetedRays.clear();

    // Finish sends the matching unlock, so the action has to run to its end for input to come
    // back.
    Broadcast<GameEvents::OnPlayerInputLock>();
    _audioSource = Sfx::Play(SFXClips::LightBallPoweringEffect, true);

    _effectObject = nullptr;
    _effect = nullptr;
    if (ObjectPool* pool = ObjectPool::Instance()) {
        _effectObject = pool->GetBoosterParticleEffect(_itemID, LevelGrid::GetCellCenterWorld(pos), {});
        _effect = LightBallParticleEffect::Of(_effectObject);
        // Each ray starts out free; SendRay takes rays from the back of this list and AnimateRays
        // puts them back.
        _unTargetedRays = _effect->lightBallRays;
        // Particles of the previous run may still be alive in the pooled object.
        _effect->lightBallExplosionParticles->Clear();
        _effect->chargingParticleEffects->Clear();
        _effect->chargingParticleEffects->Play();
    }

    board->Cells.At(pos.x, pos.y).SetIsLocked(true);

    if (_effect) {
        _effect->lightBallSprite->gameObject()->SetActive(true);
        _effect->chargingParticleEffects->gameObject()->SetActive(true);
        _effect->lightBallSprite->SetFloat(SpriteRenderer::kOutlineProperty, 1.f);
    }

    // Runs after the ball's own cell is locked, since the colour search passes over locked cells.
    SearchForTargets();
    for (LightBallRay* ray : _unTargetedRays) ray->_lightBallBoosterAction = this;
}

void LightBallBoosterAction::SearchForTargets() {
    if (_shouldSpawnBooster) {
        SearchRandomTargets();
    } else {
        SearchColourTargets();
    }
}

// Queues each eligible item for a ray and marks it for the explosion at the same time. The lock,
// the cleared active flag and the mark keep it from being taken twice, so a repeated search adds
// only items that have become eligible since. DestroyTargets undoes the lock and the flag.
void LightBallBoosterAction::SearchColourTargets() {
    for (int x = 0; x < _board->Width(); ++x) {
        for (int y = 0; y < _board->Height(); ++y) {
            Cell& cell = _board->Cells.At(x, y);
            IBoardItem* item = cell.BoardItem();
            // A swapping item is skipped too: it is about to change cells, and its lock would be released
            // in the wrong one.
            if (!item || item->ItemID() != _matchingItemID || item->IsExploding() || item->IsMoving() ||
                item->IsSwapping() || item->IsMatching() || !item->IsActive() || IsMarked(item) ||
                cell.IsLocked()) {
                continue;
            }
            _rayDestinationQueue.push_back(item);
            ItemsToExplode.push_back(item);
            cell.SetIsLocked(true);
            item->SetIsActive(false);
        }
    }
}

// Unlike the colour search, this only queues items and does not mark, lock or deactivate them.
// Cells without an item are skipped, so fewer than _targetCount rays may fly.
void LightBallBoosterAction::SearchRandomTargets() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    for (const Vector2Int cell : level->GetRandomSpawnablePos(_targetCount)) {
        if (IBoardItem* item = HelperMethods::GetItem(*_board, cell)) _rayDestinationQueue.push_back(item);
    }
}

// Ignores null and items already marked, so DestroyTargets meets an item only once.
void LightBallBoosterAction::AddItemToExplode(IBoardItem* item) {
    if (item && !IsMarked(item)) ItemsToExplode.push_back(item);
}

bool LightBallBoosterAction::IsMarked(const IBoardItem* item) const {
    return std::find(ItemsToExplode.begin(), ItemsToExplode.end(), item) != ItemsToExplode.end();
}

void LightBallBoosterAction::Execute() {
    const float step = Time::fixedDeltaTime();
    if (_initialWaitTime > 0.f) {
        _initialWaitTime -= step;
        return;
    }
    SendRay();
    AnimateRays();
    if (_nextDestination < _rayDestinationQueue.size() || !_targetedRays.empty()) return;
    // Items may become eligible while the rays fly, so the board is searched again until
    // _noTargetThreshold is used up. A find makes the queue longer, and the next step goes back to
    // sending rays. The counter is not reset by a find, so the idle steps add up over the run.
    if (!_shouldSpawnBooster && _noTargetCounter < _noTargetThreshold) {
        _noTargetCounter += step;
        SearchColourTargets();
        return;
    }
    Finish();
}

void LightBallBoosterAction::SendRay() {
    if (_searchWaitCounter < SearchWaitTime) {
        _searchWaitCounter += Time::fixedDeltaTime();
        return;
    }
    if (_nextDestination == _rayDestinationQueue.size() || _unTargetedRays.empty()) return;
    // Reset only when a ray really leaves: while there is no target or no free ray the wait stays
    // full, and the next chance is taken without a new delay.
    _searchWaitCounter = 0.f;
    IBoardItem* target = _rayDestinationQueue[_nextDestination++];
    LightBallRay* ray = _unTargetedRays.back();
    _unTargetedRays.pop_back();
    ray->SetTarget(_board, _shouldSpawnBooster, _boosterID, target);
    _targetedRays.push_back(ray);
}

void LightBallBoosterAction::AnimateRays() {
    for (LightBallRay* ray : _targetedRays) {
        if (ray->hasTarget) ray->AnimateRay();
    }
    // Rays that no longer have a target return to the free list in the same step and can be sent
    // again in the next one. A second pass does this, so the list is not erased from while the
    // rays are animated.
    for (auto it = _targetedRays.begin(); it != _targetedRays.end();) {
        if ((*it)->hasTarget) {
            ++it;
            continue;
        }
        _unTargetedRays.push_back(*it);
        it = _targetedRays.erase(it);
    }
}

// Called on each step once the rays are done. The first call starts the explosion and places the
// booster, with flags that keep both from repeating; later calls count up to ExplosionTime, and
// the last one destroys the targets and releases the effect, the cell and the input.
void LightBallBoosterAction::Finish() {
    if (!_isExplosionInitiated) InitiateExplosion();
    if (_shouldSpawnBooster && !_isBoosterSpawned) SpawnBoosterInOwnCell();
    if (_finishCounter < ExplosionTime) {
        _finishCounter += Time::fixedDeltaTime();
        return;
    }
    DestroyTargets();
    for (LightBallRay* ray : _targetedRays) ray->ResetRay();
    ReturnEffect();

    _board->Cells.At(_pos.x, _pos.y).SetIsLocked(false);
    _isFinished = true;
    _noTargetCounter = 0.f;
    Broadcast<GameEvents::OnPlayerInputUnlock>();
    if (!_shouldSpawnBooster) {
        if (LevelGoals* goals = _board->goals()) {
            auto& clearing = goals->ItemsGettingMatchedByLightBall;
            // Only the first matching entry is erased, so a further entry for the same id stays.
            if (const auto found = std::find(clearing.begin(), clearing.end(), _matchingItemID);
                found != clearing.end()) {
                clearing.erase(found);
            }
        }
    }
}

void LightBallBoosterAction::InitiateExplosion() {
    _isExplosionInitiated = true;
    LogUtil::Log("lightBall sound stop");
    _audioSource.Stop();
    Sfx::Play(SFXClips::MatchSound);
    if (!_effect) return;
    _effect->chargingParticleEffects->Stop();
    _effect->chargingParticleEffects->gameObject()->SetActive(false);
    _effect->lightBallSprite->gameObject()->SetActive(false);
    // Put back to 0 because the effect object is pooled; InitializeAction turns the outline on
    // again for its own run.
    _effect->lightBallSprite->SetFloat(SpriteRenderer::kOutlineProperty, 0.f);
    _effect->lightBallExplosionParticles->Play();
}

void LightBallBoosterAction::SpawnBoosterInOwnCell() {
    _isBoosterSpawned = true;
    PlaceBooster(*_board, _pos, _boosterID);
}

IBoardItem* LightBallBoosterAction::PlaceBooster(gf::Board& board, Vector2Int cell, int boosterID) {
    ObjectPool* pool = ObjectPool::Instance();
    // Checked before the cell is touched, so without a pool its present item stays and the caller
    // gets null.
    if (!pool) return nullptr;
    IBoardItem* booster = pool->GetBoosterItem(boosterID, LevelGrid::GetCellCenterWorld(cell), &board);
    if (GameObject* node = board.boardInstance()) booster->transform()->gameObject()->SetParent(node, true);
    Cell& slot = board.Cells.At(cell.x, cell.y);
    // The old item has to leave before SetItem, which puts the booster into the same slot.
    HelperMethods::TakeItemOffBoard(board, slot);
    slot.SetItem(booster);
    booster->SetTargetToMove(cell);
    return booster;
}

void LightBallBoosterAction::DestroyTargets() {
    for (IBoardItem* item : ItemsToExplode) {
        // Reverses the deactivation done by the colour search before the item is told to explode.
        item->SetIsActive(true);
        // Read before OnExplode, because the unlock and the neighbour hits both need the cell the
        // item held.
        const Vector2Int cell = item->Position();
        // Only the colour search locks the cells of its targets, so only that mode has locks to
        // release here.
        if (!_shouldSpawnBooster) _board->Cells.At(cell.x, cell.y).SetIsLocked(false);
        item->OnExplode(ItemIds::kNone);
        if (!_shouldSpawnBooster) DamageNeighbours(cell);
    }
}

// Hits the items in the four adjoining cells that accept damage from near matches. The IsExploding
// check matters for an item between two targets: once it is exploding, the second target leaves it
// alone.
void LightBallBoosterAction::DamageNeighbours(Vector2Int cell) {
    for (const Vector2Int next : HelperMethods::GetFourDirections(cell)) {
        IBoardItem* neighbour = HelperMethods::GetItem(*_board, next);
        if (neighbour && !neighbour->IsExploding() && !neighbour->IsMatching() &&
            neighbour->IsExplodeAbleByNearMatches()) {
            neighbour->OnExplode(ItemIds::kNone);
        }
    }
}

void LightBallBoosterAction::ReturnEffect() {
    if (!_effectObject) return;
    _effectObject->SetActive(false);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->ReturnBoosterParticleEffect(_effectObject, _itemID);
    // _effect was obtained from this object, so both pointers are dropped together once it has
    // gone back; a second call then returns at the top.
    _effectObject = nullptr;
    _effect = nullptr;
}

}  // namespace gf
