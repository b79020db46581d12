// SPDX-License-Identifier: MIT
#include "engine/render/FrameStatsOverlay.h"

#include "engine/render/Renderer.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace gf {

void FrameStatsOverlay::SetVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    _changed = true;
    // Shown again, it refreshes at once rather than showing stale numbers.
    _lastRefresh = -1.0;
}

void FrameStatsOverlay::Record(double frameSeconds, int fixedSteps, const RenderStats& lastFrame,
                               double now) {
    if (!_visible) return;
    if (_lastRefresh >= 0.0 && now - _lastRefresh < kRefreshSeconds) return;
    _lastRefresh = now;
    std::string text =
        fmt::format("{:.1f} ms  {} fixed  {} draws", frameSeconds * 1000.0, fixedSteps, lastFrame.drawCalls);
    if (text != _text) {
        _text = std::move(text);
        _changed = true;
    }
}

void FrameStatsOverlay::Draw(Renderer& renderer) const {
    if (!_visible || _text.empty()) return;
    const int pixelSize = std::max(12, renderer.outputSize().y / 60);
    const float margin = static_cast<float>(pixelSize) * 0.4f;
    const auto size = renderer.MeasureText(_text, pixelSize);
    const float w = static_cast<float>(size.x) + 2.f * margin;
    const float h = static_cast<float>(size.y) + 2.f * margin;
    // The bottom-left corner: the HUD keeps the top.
    const float top = static_cast<float>(renderer.outputSize().y) - h;
    renderer.FillRect({0.f, top, w, h}, {0.f, 0.f, 0.f, 0.6f});
    renderer.DrawText(_text, pixelSize, {margin, top + margin}, {1.f, 1.f, 0.6f, 1.f});
}

}  // namespace gf
