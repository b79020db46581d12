// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <string>

namespace gf {

class GameObject;
class ParticleSystem;
class SpriteRenderer;

// The look of one flying rocket inside its pooled effect object: the rocket picture with its nose along the
// object's local -x axis, and a trail of sparks streaming out behind it.
class RocketEffect : public Component {
public:
    static constexpr int kSortingOrder = 20;

    // The rocket parts of the effect object, made on first use and kept through pooled reuse.
    static RocketEffect* Of(GameObject* effect);

    // The rocket object of the booster from the pool, at `position`, turned `angle` degrees about the view
    // axis, showing the booster's sprite turned by `spriteTurn` so that its nose leads; null without a pool.
    static GameObject* Take(int itemID, Vector3 position, float angle, float spriteTurn);
    // Back to the pool (nothing for null).
    static void Return(GameObject* rocket, int itemID);

    // Shows `sprite`, turned by `spriteTurn` degrees so that it points along local -x, and starts the
    // trail; call after the object has been placed and turned.
    void Launch(const std::string& sprite, float spriteTurn);

    SpriteRenderer* picture() const { return _picture; }
    ParticleSystem* trail() const { return _trail; }

private:
    void CreateParts();

    SpriteRenderer* _picture = nullptr;
    ParticleSystem* _trail = nullptr;
};

}  // namespace gf
