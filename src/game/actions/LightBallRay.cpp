// SPDX-License-Identifier: MIT
#include "game/actions/LightBallRay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/actions/LightBallBoosterAction.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"

#include <algorithm>

namespace gf {

// Drives one light ball ray through a small cycle: idle, stretching, arrived and fading, then idle
// again. SetTarget starts the cycle, and each AnimateRay call advances it by one fixed step. The
// end point is kept in local space and turned into world points by UpdateLine. ResetRay closes the
// cycle and prepares the next one.
void LightBallRay::Awake() {
    lineRenderer = gameObject()->GetComponent<LineRenderer>();
    if (!lineRenderer) lineRenderer = gameObject()->AddComponent<LineRenderer>();
    // UpdateLine writes points 0 and 1 by index, so both must exist before ResetRay calls it.
    lineRenderer->points.assign(2, transform()->position());
    ResetRay();
}

// The item must not be null, since its position is read here. The end point and the emission are
// not touched: the ray relies on the last ResetRay having put them back to the origin and to full.
void LightBallRay::SetTarget(gf::Board* board, bool shouldSpawnBooster, int boosterID, IBoardItem* item) {
    _board = board;
    _shouldSpawnBooster = shouldSpawnBooster;
    _boosterID = boosterID;
    _targetItem = item;
    _targetCell = item->Position();
    _isTargetHighlighted = false;
    _isTargetRemoved = false;
    isSoundPlayed = false;
    startPosition = transform()->position();
    hasTarget = true;
}

void LightBallRay::AnimateRay() {
    if (!hasTarget) return;
    const float step = Time::fixedDeltaTime();
    if (!isSoundPlayed) {
        isSoundPlayed = true;
        Sfx::Play(SFXClips::RaySound);
    }
    // Read again on every step, so the ray follows an item that moves and a booster is placed
    // where the item stands now.
    _targetCell = _targetItem->Position();
    const Vector3 target = transform()->InverseTransformPoint(_targetItem->transform()->position());
    const Vector3 toTarget = target - _endPoint;
    const float distance = toTarget.Length();
    if (distance > kArrivalDistance) {
        // With a step of 0.02 s the reach is 0.3. A target 0.5 away is 0.2 away after one step,
        // and the next step lands exactly on it instead of overshooting. Marking and fading begin
        // on the call after that.
        const float reach = _rayStretchSpeed * step;
        _endPoint = distance <= reach ? target : _endPoint + toTarget * (reach / distance);
        UpdateLine();
        return;
    }
    Arrive();
    // Takes off 0.5 per 0.02 s step, so 15 fades to zero in 0.6 s. If the target moves more than
    // kArrivalDistance away meanwhile, the ray stretches again and the fade waits.
    SetEmission(std::clamp(_rayAlpha - _rayAlphaDecreaseSpeed * step, 0.f, kMaxEmission));
    UpdateLine();
    if (_rayAlpha <= 0.f) ResetRay();
}

// Called on every fading step; the two flags make the replacement and the marking happen once per
// target. The replacement comes first, so that the new booster is marked and not the item it
// replaced. If no booster could be placed, the original item is marked.
void LightBallRay::Arrive() {
    if (_shouldSpawnBooster && !_isTargetRemoved) {
        _isTargetRemoved = true;
        if (_board && HelperMethods::IsInBoundaries(*_board, _targetCell)) {
            if (IBoardItem* booster = LightBallBoosterAction::PlaceBooster(*_board, _targetCell, _boosterID))
                _targetItem = booster;
        }
    }
    if (!_isTargetHighlighted) {
        _isTargetHighlighted = true;
        if (_lightBallBoosterAction) _lightBallBoosterAction->AddItemToExplode(_targetItem);
        _targetItem->Highlight(1.f);
    }
}

// The link to the light ball action stays, so the ray can be aimed again without being set up
// anew.
void LightBallRay::ResetRay() {
    _endPoint = {};
    SetEmission(kMaxEmission);
    hasTarget = false;
    _targetItem = nullptr;
    _board = nullptr;
    _isTargetHighlighted = false;
    _isTargetRemoved = false;
    isSoundPlayed = false;
    UpdateLine();
}

void LightBallRay::SetEmission(float value) {
    _rayAlpha = value;
    _materialPropertyBlock.SetFloat(SpriteRenderer::kEmissionProperty, value);
    // The line has no material of its own: its glow shows as its opacity.
    if (lineRenderer) lineRenderer->color.a = value / kMaxEmission;
}

void LightBallRay::UpdateLine() {
    if (!lineRenderer) return;
    lineRenderer->points[0] = transform()->position();
    lineRenderer->points[1] = transform()->TransformPoint(_endPoint);
}

}  // namespace gf
