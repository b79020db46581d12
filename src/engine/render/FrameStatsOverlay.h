// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Rect.h"
#include "engine/render/RenderStats.h"

#include <optional>
#include <string>

namespace gf {

class Renderer;

// The frame-time readout drawn over the window's picture (toggled with F3): milliseconds of the
// frame, fixed steps it ran and draw calls of the last presented frame. Off by default. Its text is
// refreshed a few times a second, so it stays readable and lets an idle window sleep in between.
class FrameStatsOverlay {
public:
    static constexpr double kRefreshSeconds = 0.25;

    bool visible() const { return _visible; }
    void SetVisible(bool visible);
    void Toggle() { SetVisible(!_visible); }

    // Notes a frame: its length in seconds, the fixed steps it ran, the counts of the last presented
    // frame, and the time now (seconds, monotonic). The text follows at most every kRefreshSeconds.
    void Record(double frameSeconds, int fixedSteps, const RenderStats& lastFrame, double now);
    const std::string& text() const { return _text; }
    // Whether the picture must be drawn again for the overlay: its text or its visibility changed since
    // MarkDrawn().
    bool changed() const { return _changed; }
    void MarkDrawn() { _changed = false; }

    // Draws the readout at the bottom-left corner when visible; sized to the output.
    void Draw(Renderer& renderer) const;
    // The pixels Draw covers now; nullopt when it draws nothing.
    std::optional<RectInt> Bounds(Renderer& renderer) const;

private:
    // The box behind the text, in output pixels.
    RectF Box(Renderer& renderer, int pixelSize, float margin) const;

    bool _visible = false;
    bool _changed = false;
    double _lastRefresh = -1.0;
    std::string _text;
};

}  // namespace gf
