// SPDX-License-Identifier: MIT
#include "game/ui/GuideMask.h"

#include "engine/render/Camera.h"
#include "game/core/LogUtil.h"
#include "game/ui/RaiseOnce.h"

#include <string>
#include <utility>

namespace gf {

// Turns a guide request in board cells into overlay pixels and keeps the result for the getters.
// The request form of Show does the geometry and passes it to the other Show, which stores it and
// marks the guide showing; Close ends that and raises onClose.
float GuideMask::WorldUnitToPixel(float value) const {
    const Camera* camera = Camera::main();
    const float orthographicSize = camera ? camera->orthographicSize : 4.4f;
    // Half the overlay's height covers orthographicSize world units: at height 1920 and size 4.4,
    // one unit is about 218 pixels.
    return value * size.y * 0.5f / orthographicSize;
}

void GuideMask::Show(const GuideRequest& request) {
    const float cx = WorldUnitToPixel(request.cellSize.x);
    const float cy = WorldUnitToPixel(request.cellSize.y);
    // Both corners are inclusive, hence the + 1: columns 2 to 4 make three cells.
    const float width = cx * static_cast<float>(request.upperRight.x - request.lowerLeft.x + 1);
    const float height = cy * static_cast<float>(request.upperRight.y - request.lowerLeft.y + 1);
    LogUtil::Log("target width:" + std::to_string(width) + ", height: " + std::to_string(height));
    const float boardWidth = cx * static_cast<float>(request.boardSize.x);
    const float boardHeight = cy * static_cast<float>(request.boardSize.y);
    const Vector2 origin{size.x * 0.5f - boardWidth * 0.5f,
                         size.y * 0.5f - boardHeight * 0.5f - WorldUnitToPixel(1.f) * 0.5f};
    // Half a cell is added so the drag starts at the cell's centre, while the hole starts at its
    // lower-left corner.
    const Vector2 dragStart{origin.x + cx * (static_cast<float>(request.dragStart.x) + 0.5f),
                            origin.y + cy * (static_cast<float>(request.dragStart.y) + 0.5f)};
    Show(request.hintText,
         {origin.x + cx * static_cast<float>(request.lowerLeft.x),
          origin.y + cy * static_cast<float>(request.lowerLeft.y), width, height},
         request.hasDrag, dragStart, request.direction);
}

void GuideMask::Show(std::string hintText, RectF hole, bool hasDrag, Vector2 dragStart,
                     std::string direction) {
    _hintText = std::move(hintText);
    _hole = hole;
    _hasDrag = hasDrag;
    _dragStart = dragStart;
    _direction = std::move(direction);
    _showing = true;
}

void GuideMask::Close() {
    if (!_showing) return;
    // Cleared before the callback, so a listener may call Show again and the guide stays up.
    _showing = false;
    RaiseOnce(onClose);
}

}  // namespace gf
