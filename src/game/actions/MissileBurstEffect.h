// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

class GameObject;
class ParticleSystem;

// The visible burst of a pooled missile hit or launch blast effect: a particle system made once on the
// effect object, played each time the object is lent; the object then goes back to its pool by itself.
class MissileBurstEffect : public Component {
public:
    enum class Kind { Hit, Launch };

    // Plays the burst on the effect object (adding the component on first use).
    static void PlayOn(GameObject* effectObject, Kind kind);
    // The burst of a pooled object, its parts built at once.
    static MissileBurstEffect* Of(GameObject* effectObject, Kind kind);

    ParticleSystem* sparks = nullptr;
    ParticleSystem* flash = nullptr;

private:
    void CreateParts(Kind kind);
};

}  // namespace gf
