// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"

namespace gf {

class Board;
class IBoardItem;
class LightBallBoosterAction;
class LineRenderer;

// One ray of the light ball: a line from its object's origin that stretches to a target item, marks it for
// the light ball (in booster mode after turning it into the booster), then fades and becomes idle again.
class LightBallRay : public Component {
public:
    static constexpr float _rayStretchSpeed = 15.f;
    static constexpr float _rayAlphaDecreaseSpeed = 25.f;
    static constexpr float kMaxEmission = 15.f;
    // How near the end point must come to the target item to have arrived.
    static constexpr float kArrivalDistance = 0.1f;

    bool hasTarget = false;
    bool isSoundPlayed = false;
    Vector3 startPosition;
    // Set by the light ball action that owns the effect object.
    LightBallBoosterAction* _lightBallBoosterAction = nullptr;

    void SetTarget(gf::Board* board, bool shouldSpawnBooster, int boosterID, IBoardItem* item);
    // One step of stretching, marking or fading; call while the ray has a target.
    void AnimateRay();
    // Line back to the origin, full emission, no target.
    void ResetRay();

    // The line's end point in the ray's local space.
    Vector3 endPoint() const { return _endPoint; }
    float emission() const { return _rayAlpha; }
    IBoardItem* targetItem() const { return _targetItem; }

protected:
    void Awake() override;

private:
    void Arrive();
    void SetEmission(float value);
    void UpdateLine();

    LineRenderer* lineRenderer = nullptr;
    IBoardItem* _targetItem = nullptr;
    Vector2Int _targetCell;
    bool _shouldSpawnBooster = false;
    int _boosterID = -1;
    gf::Board* _board = nullptr;
    bool _isTargetHighlighted = false;
    bool _isTargetRemoved = false;
    float _rayAlpha = kMaxEmission;
    Vector3 _endPoint;
    SpriteRenderer::MaterialPropertyBlock _materialPropertyBlock;
};

}  // namespace gf
