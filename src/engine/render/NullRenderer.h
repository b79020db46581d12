// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Renderer.h"

namespace gf {

// Headless renderer: counts what it is asked to draw and draws nothing.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(Vector2Int outputSize = {540, 960}) : _outputSize(outputSize) {}

    // An estimate from the character count; no font is loaded.
    Vector2Int MeasureText(std::string_view text, int pixelSize) override;
    Vector2Int outputSize() const override { return _outputSize; }
    void SetOutputSize(Vector2Int size) { _outputSize = size; }
    std::shared_ptr<Texture> CreateTexture(SDL_Surface& pixels) override;
    // There are no pixels to write: logs an error and returns false.
    bool SaveScreenshot(const std::string& path) override;

protected:
    void DoClear(Color) override {}
    void DoClearArea(const RectInt&, Color) override {}
    void DoFillRect(const RectF&, Color) override {}
    void DoDrawTexture(const Texture&, const RectInt&, const RectF&, Color) override {}
    void DoDrawTextureRotated(const Texture&, const RectInt&, const RectF&, float, bool, Color,
                              BlendMode) override {}
    void DoDrawGeometry(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {}
    void DoSetClipRect(const std::optional<RectInt>&) override {}
    void DoDrawText(std::string_view, int, Vector2, Color) override {}
    void DoPresent() override {}

private:
    Vector2Int _outputSize;
};

}  // namespace gf
