// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

#include <memory>
#include <string>

namespace gf {

class Engine;
class Renderer;
class VirtualClock;

// The real game from its start scene to the menu, headless on a virtual clock and on a fresh data
// folder of its own (removed afterwards), so tools and tests see the menu a first launch shows.
class MenuSession {
public:
    // Throws std::runtime_error when the menu never opens.
    explicit MenuSession(Vector2Int screen);
    ~MenuSession();
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;

    Engine& engine() const { return *_engine; }
    // Where the level button shows, output pixels (y down); its card's play button opens in its place.
    RectF levelButtonRect() const;
    void Draw(Renderer& renderer) const;

private:
    std::string _dataDir;
    std::unique_ptr<Engine> _engine;
};

}  // namespace gf
