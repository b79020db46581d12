// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

class GameObject;

// Something with a UI anchored position that anchored-move tweens can drive.
class IAnchoredTarget {
public:
    virtual ~IAnchoredTarget() = default;
    virtual Vector2 GetAnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(Vector2 position) = 0;
    // The object whose destruction kills the tweens of this target.
    virtual GameObject* anchoredTargetObject() const = 0;
};

}  // namespace gf
