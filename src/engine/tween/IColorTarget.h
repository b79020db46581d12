// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

class GameObject;

// Something with a colour that fade and colour tweens can drive.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    // The object whose destruction kills the tweens of this target.
    virtual GameObject* colorTargetObject() const = 0;
};

}  // namespace gf
