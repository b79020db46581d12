// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

class GameObject;
class ParticleSystem;

// The look of a TNT blast inside its pooled effect object: a bright flash the size of the blast area and a
// spray of sparks; the object goes back to the pool by itself when the blast has faded.
class TntBlastEffect : public Component {
public:
    static constexpr int kSortingOrder = 20;
    static constexpr float kShowSeconds = 0.6f;

    // The blast parts of the effect object, made on first use and kept through pooled reuse.
    static TntBlastEffect* Of(GameObject* effect);

    // Plays the blast and schedules the object's return to the pool.
    void Play();

    ParticleSystem* flash() const { return _flash; }
    ParticleSystem* sparks() const { return _sparks; }

private:
    void CreateParts();

    ParticleSystem* _flash = nullptr;
    ParticleSystem* _sparks = nullptr;
};

}  // namespace gf
