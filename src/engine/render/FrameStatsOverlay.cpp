// SPDX-License-Identifier: MIT
#include "engine/render/FrameStatsOverlay.h"

#include "engine/render/Renderer.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace gf {

// Turns frame timings into a short line of text and paints it in a corner of the output. Record
// rewrites the text at a limited pace and raises _changed only when the wording differs; the flag
// stays up until MarkDrawn. Draw and Bounds derive the same box from the text and the output
// height, so the reported pixels match the painted ones.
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
    // A negative _lastRefresh means no refresh yet, which lets the first call through whatever the
    // time is.
    if (_lastRefresh >= 0.0 && now - _lastRefresh < kRefreshSeconds) return;
    _lastRefresh = now;
    // A frame of 0.0167 s with 1 step and 42 draws reads "16.7 ms  1 fixed  42 draws".
    std::string text =
        fmt::format("{:.1f} ms  {} fixed  {} draws", frameSeconds * 1000.0, fixedSteps, lastFrame.drawCalls);
    // Equal text leaves _changed alone, so steady numbers cause no redraw.
    if (text != _text) {
        _text = std::move(text);
        _changed = true;
    }
}

namespace {

// An output 1920 pixels high gives 32; below 720 the floor of 12 keeps the text legible.
int PixelSizeFor(const Renderer& renderer) { return std::max(12, renderer.outputSize().y / 60); }

}  // namespace

RectF FrameStatsOverlay::Box(Renderer& renderer, int pixelSize, float margin) const {
    const auto size = renderer.MeasureText(_text, pixelSize);
    const float w = static_cast<float>(size.x) + 2.f * margin;
    const float h = static_cast<float>(size.y) + 2.f * margin;
    // The bottom-left corner: the HUD keeps the top.
    return {0.f, static_cast<float>(renderer.outputSize().y) - h, w, h};
}

void FrameStatsOverlay::Draw(Renderer& renderer) const {
    if (!_visible || _text.empty()) return;
    const int pixelSize = PixelSizeFor(renderer);
    const float margin = static_cast<float>(pixelSize) * 0.4f;
    const RectF box = Box(renderer, pixelSize, margin);
    renderer.FillRect(box, {0.f, 0.f, 0.f, 0.6f});
    renderer.DrawText(_text, pixelSize, {margin, box.y + margin}, {1.f, 1.f, 0.6f, 1.f});
}

std::optional<RectInt> FrameStatsOverlay::Bounds(Renderer& renderer) const {
    if (!_visible || _text.empty()) return std::nullopt;
    const int pixelSize = PixelSizeFor(renderer);
    // The margin factor must stay equal to the one in Draw, or the reported box no longer fits the
    // painted one.
    const RectF box = Box(renderer, pixelSize, static_cast<float>(pixelSize) * 0.4f);
    // The text's own box may round a pixel wider than the measure.
    return PixelsCovering(box.x - 1.f, box.y - 1.f, box.x + box.w + 1.f, box.y + box.h + 1.f);
}

}  // namespace gf
