// SPDX-License-Identifier: MIT
#include "engine/render/Renderer.h"

namespace gf {

// Counts draw requests and forwards them to the matching Do* hooks, which see the caller's clip
// and the current redraw area merged into one clip rectangle. A frame starts with BeginFrame, or
// with BeginPartialFrame and one BeginArea per changed part, and ends with Present, which files
// its counts. Every change of _clip or _area is followed by ApplyClip, so the hook's clip follows
// both.
void Renderer::BeginFrame(Color clear) {
    BeginPartialFrame();
    const Vector2Int output = outputSize();
    _frame.clearedPixels = int64_t{output.x} * output.y;
    DoClear(clear);
}

void Renderer::BeginPartialFrame() {
    _frame = {};
    if (_clip || _area) {
        _clip.reset();
        _area.reset();
        ApplyClip();
    }
}

// The clip is set before the clear. Cleared pixels add up over the areas of a frame, so
// overlapping areas would count twice.
void Renderer::BeginArea(const RectInt& area, Color clear) {
    _area = area;
    ApplyClip();
    _frame.clearedPixels += area.area();
    DoClearArea(area, clear);
}

void Renderer::EndArea() {
    if (!_area) return;
    _area.reset();
    ApplyClip();
}

// With a clip of {0,0,50,50} and an area of {30,30,40,40} the hook gets {30,30,20,20}; with
// neither set it gets nullopt.
void Renderer::ApplyClip() {
    if (_area && _clip) {
        DoSetClipRect(Intersection(*_clip, *_area));
    } else {
        DoSetClipRect(_area ? _area : _clip);
    }
}

void Renderer::FillRect(const RectF& rect, Color color) {
    _frame.drawCalls++;
    _frame.rects++;
    DoFillRect(rect, color);
}

void Renderer::DrawTexture(const Texture& texture, const RectInt& source, const RectF& dest, Color tint) {
    _frame.drawCalls++;
    _frame.textures++;
    DoDrawTexture(texture, source, dest, tint);
}

void Renderer::DrawTextureRotated(const Texture& texture, const RectInt& source, const RectF& dest,
                                  float angleDegrees, bool flipX, Color tint, BlendMode blend) {
    _frame.drawCalls++;
    _frame.textures++;
    DoDrawTextureRotated(texture, source, dest, angleDegrees, flipX, tint, blend);
}

void Renderer::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount < 3) return;
    _frame.drawCalls++;
    _frame.geometries++;
    DoDrawGeometry(texture, vertices, vertexCount, indices, indexCount, blend);
}

void Renderer::SetClipRect(const std::optional<RectInt>& rect) {
    _clip = rect;
    ApplyClip();
}

void Renderer::DrawText(std::string_view text, int pixelSize, Vector2 position, Color color, Vector2 pivot) {
    if (text.empty() || pixelSize <= 0) return;
    _frame.drawCalls++;
    _frame.texts++;
    const Vector2Int size = MeasureText(text, pixelSize);
    // A pivot of (0.5, 0.5) on an 80 x 20 box at (100, 50) puts the top-left corner at (60, 40).
    const Vector2 topLeft{position.x - pivot.x * static_cast<float>(size.x),
                          position.y - pivot.y * static_cast<float>(size.y)};
    DoDrawText(text, pixelSize, topLeft, color);
}

void Renderer::Present() {
    DoPresent();
    _lastFrame = _frame;
    _framesPresented++;
}

}  // namespace gf
