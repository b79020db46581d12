// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace gf {

class Renderer;

// Mixed into a component that draws itself; SceneRenderer calls it once per frame.
class Drawable {
public:
    virtual ~Drawable() = default;
    // Draws the component; the frame has begun and is presented afterwards.
    virtual void Draw(Renderer& renderer) = 0;
    // Lower orders draw first (further back); equal orders keep their creation order.
    virtual int drawOrder() const { return 0; }
    // A digest of everything that decides how it looks; a change means the frame must be redrawn.
    virtual size_t stateHash() const { return 0; }
    // Changes by itself from frame to frame (a playing particle system), whatever its state says.
    virtual bool isAnimating() const { return false; }
    // The output pixels the next Draw may touch on an output of `output` pixels: an empty rectangle
    // when it draws nothing, nullopt when it cannot tell (taken as the whole output). A frame that
    // redraws only what changed relies on it covering every pixel drawn.
    virtual std::optional<RectInt> ScreenBounds(Vector2Int output) const {
        (void)output;
        return std::nullopt;
    }
    // When its state changed, or its last Draw took a raster of another size: appends the output pixels
    // that look different since its last Draw (or must be drawn again) and returns true, or returns false
    // when it cannot tell them apart (its old and new bounds are redrawn).
    // A drawable that reaches far but changes in small places (a screen's HUD) keeps frames small so.
    virtual bool ChangedAreas(Vector2Int output, std::vector<RectInt>& areas) const {
        (void)output;
        (void)areas;
        return false;
    }

protected:
    template <typename T>
    static void HashCombine(size_t& seed, const T& value) {
        seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    }
};

}  // namespace gf
