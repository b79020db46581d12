// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace gf {

// How a draw mixes with what is already there.
enum class BlendMode { Blend, Add };

// One corner of drawn geometry: output pixel position, colour, texture coordinate (0..1).
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// Draws one frame at a time into an output of whole pixels (y down, origin top-left).
// The public calls count what was drawn; implementations provide the Do* hooks.
class Renderer {
public:
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame: clears the whole output and resets the frame's counts.
    void BeginFrame(Color clear);
    // Starts a frame over the last presented picture (see keepsPixels()): resets the counts, clears
    // nothing. The changed parts are then redrawn one BeginArea at a time.
    void BeginPartialFrame();
    // Clears `area` and confines every later draw to it, clip rectangles included, until EndArea or
    // the next frame.
    void BeginArea(const RectInt& area, Color clear);
    void EndArea();
    // Whether the output still holds the last presented picture when the next frame begins, so that a
    // frame may redraw only what changed. An accelerated back buffer is undefined after a present.
    virtual bool keepsPixels() const { return false; }
    void FillRect(const RectF& rect, Color color);
    // Draws `source` of the texture (the whole texture when its size is zero) into `dest`,
    // its colours multiplied by `tint`.
    void DrawTexture(const Texture& texture, const RectInt& source, const RectF& dest, Color tint = {});
    // Like DrawTexture, turned clockwise on screen by `angleDegrees` about the centre of `dest`,
    // mirrored left-right with `flipX`.
    void DrawTextureRotated(const Texture& texture, const RectInt& source, const RectF& dest,
                            float angleDegrees, bool flipX, Color tint = {},
                            BlendMode blend = BlendMode::Blend);
    // Triangles: every three `indices` name the vertices of one; `texture` may be null (plain colour).
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendMode blend = BlendMode::Blend);
    // Limits later draws to `rect` (output pixels); nullopt draws everywhere again (within the area of
    // BeginArea). Starting a frame resets it.
    void SetClipRect(const std::optional<RectInt>& rect);
    const std::optional<RectInt>& clipRect() const { return _clip; }
    // Draws one line of text of `pixelSize` so that `pivot` (0..1 of the text's box) sits at `position`.
    void DrawText(std::string_view text, int pixelSize, Vector2 position, Color color, Vector2 pivot = {});
    // Shows the frame and keeps its counts in lastFrameStats().
    void Present();

    // Size of the text's box in pixels.
    virtual Vector2Int MeasureText(std::string_view text, int pixelSize) = 0;
    virtual Vector2Int outputSize() const = 0;
    // Uploads RGBA pixels; nullptr when the renderer cannot.
    virtual std::shared_ptr<Texture> CreateTexture(SDL_Surface& pixels) = 0;
    // Writes what has been drawn so far this frame as a PNG; call it before Present().
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Counts of the frame being drawn.
    const RenderStats& frameStats() const { return _frame; }
    // Counts of the last presented frame.
    const RenderStats& lastFrameStats() const { return _lastFrame; }
    int framesPresented() const { return _framesPresented; }
    // Unique for the run: caches of textures tell their renderer by it, never by an address that a
    // later renderer may reuse.
    uint64_t serial() const { return _serial; }

protected:
    Renderer() = default;

    virtual void DoClear(Color clear) = 0;
    // Overwrites the pixels of `area` with `clear`, blending nothing.
    virtual void DoClearArea(const RectInt& area, Color clear) = 0;
    virtual void DoFillRect(const RectF& rect, Color color) = 0;
    virtual void DoDrawTexture(const Texture& texture, const RectInt& source, const RectF& dest,
                               Color tint) = 0;
    // Gets the text's top-left corner.
    virtual void DoDrawTextureRotated(const Texture& texture, const RectInt& source, const RectF& dest,
                                      float angleDegrees, bool flipX, Color tint, BlendMode blend) = 0;
    virtual void DoDrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) = 0;
    virtual void DoSetClipRect(const std::optional<RectInt>& rect) = 0;
    virtual void DoDrawText(std::string_view text, int pixelSize, Vector2 topLeft, Color color) = 0;
    virtual void DoPresent() = 0;

private:
    // The caller's clip within the current area.
    void ApplyClip();

    RenderStats _frame;
    RenderStats _lastFrame;
    std::optional<RectInt> _clip;
    std::optional<RectInt> _area;
    int _framesPresented = 0;
    uint64_t _serial = ++_lastSerial;
    static inline uint64_t _lastSerial = 0;
};

}  // namespace gf
