// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Drawable.h"

namespace gf {

// The start scene's look: a deep blue-violet background with the game's name centred,
// sized to the window.
class TitleScreen final : public Component, public Drawable {
public:
    static constexpr Color kBackgroundColor{34.f / 255.f, 24.f / 255.f, 82.f / 255.f, 1.f};
    static constexpr Color kTitleColor{1.f, 0.86f, 0.56f, 1.f};
    // Share of the output width the title spans.
    static constexpr float kTitleWidthShare = 0.72f;

    void Draw(Renderer& renderer) override;
    int drawOrder() const override { return -1000; }

    // Pixel size of the title for the given output (cached per output size).
    int TitlePixelSize(Renderer& renderer);

private:
    Vector2Int _sizedFor;
    int _pixelSize = 0;
};

}  // namespace gf
