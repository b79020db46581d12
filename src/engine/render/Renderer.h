// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace gf {

// Draws one frame at a time into an output of whole pixels (y down, origin top-left).
// The public calls count what was drawn; implementations provide the Do* hooks.
class Renderer {
public:
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame: clears the whole output and resets the frame's counts.
    void BeginFrame(Color clear);
    void FillRect(const RectF& rect, Color color);
    // Draws `source` of the texture (the whole texture when its size is zero) into `dest`,
    // its colours multiplied by `tint`.
    void DrawTexture(const Texture& texture, const RectInt& source, const RectF& dest, Color tint = {});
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

protected:
    Renderer() = default;

    virtual void DoClear(Color clear) = 0;
    virtual void DoFillRect(const RectF& rect, Color color) = 0;
    virtual void DoDrawTexture(const Texture& texture, const RectInt& source, const RectF& dest,
                               Color tint) = 0;
    // Gets the text's top-left corner.
    virtual void DoDrawText(std::string_view text, int pixelSize, Vector2 topLeft, Color color) = 0;
    virtual void DoPresent() = 0;

private:
    RenderStats _frame;
    RenderStats _lastFrame;
    int _framesPresented = 0;
};

}  // namespace gf
