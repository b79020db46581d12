// SPDX-License-Identifier: MIT
#pragma once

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
};

}  // namespace gf
