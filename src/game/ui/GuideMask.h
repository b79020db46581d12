// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Rect.h"
#include "game/turn/ILevelScreens.h"

#include <functional>
#include <string>

namespace gf {

// The first-time guide: a dark overlay with a hole over the cells to play, a hint text and a drag
// hand. It stays until the player taps or moves. (Its drawing arrives with the level screens.)
class GuideMask : public Component {
public:
    // The overlay's size in user-interface pixels.
    Vector2 size{1080.f, 1920.f};
    std::function<void()> onClose;

    // Lays the request out on the overlay: the board sits centred, half a world unit low, at the main
    // camera's scale.
    void Show(const GuideRequest& request);
    void Show(std::string hintText, RectF hole, bool hasDrag, Vector2 dragStart, std::string direction);
    // World units as overlay pixels at the main camera's scale.
    float WorldUnitToPixel(float value) const;
    // Closes it (once) when it is showing.
    void Close();
    bool isShowing() const { return _showing; }
    const std::string& hintText() const { return _hintText; }
    const RectF& hole() const { return _hole; }

private:
    bool _showing = false;
    std::string _hintText;
    RectF _hole;
    bool _hasDrag = false;
    Vector2 _dragStart;
    std::string _direction;
};

}  // namespace gf
