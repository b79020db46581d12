// SPDX-License-Identifier: MIT
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHash.h"

namespace gf {

RectTransform* Graphic::rectTransform() const {
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<RectTransform>();
    return _rectTransform;
}

size_t Graphic::StateHash() const {
    size_t seed = 0;
    HashMix(seed, color);
    HashMix(seed, raycastTarget);
    return seed;
}

}  // namespace gf
