// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;

// The parts of the pooled missile object: its picture, its shadow, the hit point that leads the flight and
// the picture of a booster it carries. They are made once, on first use, and stay with the pooled object.
class MissileParticleEffect : public Component {
public:
    // The missile picture's nose points 45 degrees up-right; the flight runs 39 degrees off the object's
    // rotation, so the picture is turned by this much to fly nose first.
    static constexpr float kPictureTilt = -6.f;
    // Hit point at the origin, its up axis 39 degrees from x: turning the object to (bearing - 39) aims it.
    static constexpr float kHitPointTilt = -51.f;
    static constexpr int kSortingOrder = 50;

    // The object's component, added with its parts when it has none yet.
    static MissileParticleEffect& Of(GameObject* missileObject);

    SpriteRenderer* missileSprite = nullptr;
    SpriteRenderer* missileShadow = nullptr;
    Transform* hitPoint = nullptr;
    SpriteRenderer* missileCompany = nullptr;
    ParticleSystem* trail = nullptr;

private:
    void CreateParts();
};

}  // namespace gf
