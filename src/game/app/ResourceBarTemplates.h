// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/UiLayout.h"

namespace gf {

class CoinResourceBar;
class HeartResourceBar;
class RectTransform;
class StarResourceBar;

// The three resource bars as the screens show them: a dark pill with the icon over its left end, the
// amount beside it, and on the heart bar the refill time and a plus badge. 280 x 104 canvas units
// read well at the top of a phone screen.
class ResourceBarTemplates {
public:
    static constexpr Vector2 kSize{280.f, 104.f};

    static CoinResourceBar* Coin(RectTransform* parent, const UiLayout& layout);
    static HeartResourceBar* Heart(RectTransform* parent, const UiLayout& layout);
    static StarResourceBar* Star(RectTransform* parent, const UiLayout& layout);
};

}  // namespace gf
