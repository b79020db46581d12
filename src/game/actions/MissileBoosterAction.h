// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/actions/SimpleItemAction.h"
#include "game/audio/Sfx.h"

namespace gf {

class GameObject;
class SoundSource;
class SpriteRenderer;
class Transform;

// The missile: blows up the four neighbours of its cell, flies to a cell that holds something the level's
// goals ask for and hits it there, firing a booster it carries at that cell.
class MissileBoosterAction : public SimpleItemAction {
public:
    static constexpr float RotationSpeed = 0.5f;
    static constexpr float MovementSpeed = 2.7f;
    static constexpr float ExplosionDelay = 0.2f;
    // Between the hit point's up axis and the missile object's rotation.
    static constexpr float kHeadingOffset = 39.f;
    static constexpr float kHitDistance = 0.1f;

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;

    // The chosen target cell; (-1, -1) when there is none.
    Vector2Int target() const { return _target; }
    // The flying missile object (null before the launch and after the end).
    const Transform* missileTransform() const { return _itemTransform; }

private:
    void SteerAndMove(Vector3 hitPoint);
    void Hit();
    void Reset();
    static float TurnStep(float heading);

    int _carriedBoosterID = -1;
    bool _isCarryingAnotherBooster = false;
    Vector2Int _target{-1, -1};
    float _counter = 0.f;
    Vector3 _hitPointPos;
    bool _isHitInitiated = false;
    GameObject* _itemParticleEffect = nullptr;
    SpriteRenderer* _itemShadow = nullptr;
    Transform* _missileHitPoint = nullptr;
    Transform* _itemTransform = nullptr;
    Transform* _missileCompanyTransform = nullptr;
    SpriteRenderer* _missileCompanySpriteRenderer = nullptr;
    Vector3 _itemPosition;
    Vector3 _itemShadowPos;
    Vector3 _missileCompanyInitialPos;
    Vector3 _missileCompanyTargetPos;
    Vector3 _targetPos;
    PlayingSound _audioSource;
};

}  // namespace gf
