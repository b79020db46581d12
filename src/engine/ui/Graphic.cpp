// SPDX-License-Identifier: MIT
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gf {

RectTransform* Graphic::rectTransform() const {
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<RectTransform>();
    return _rectTransform;
}

RectF Graphic::DrawnRect(float pixelsPerUnit) const {
    (void)pixelsPerUnit;
    return rectTransform()->screenRect();
}

}  // namespace gf
