// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

#include <SDL2/SDL_render.h>

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace gf {

// Renderer over SDL_Renderer: accelerated when the platform allows, software otherwise.
// Vsync stays off because the frame loop paces itself.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Window* window, std::shared_ptr<Font> font = Font::Default());
    ~SdlRenderer() override;

    Vector2Int MeasureText(std::string_view text, int pixelSize) override;
    Vector2Int outputSize() const override;
    std::shared_ptr<Texture> CreateTexture(SDL_Surface& pixels) override;
    bool SaveScreenshot(const std::string& path) override;
    // SDL's software renderer draws into a surface that stays as it was drawn (the window's with
    // framebuffer acceleration off, or the off-screen one).
    bool keepsPixels() const override { return _software; }

    SDL_Renderer* sdlRenderer() const { return _renderer; }
    // The SDL driver in use ("opengl", "software", ...).
    std::string driverName() const;
    const TextCache& textCache() const { return *_text; }

protected:
    // Takes ownership of `renderer` and of `target`, the surface it draws into (may be null).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, std::shared_ptr<Font> font);

    void DoClear(Color clear) override;
    void DoClearArea(const RectInt& area, Color clear) override;
    void DoFillRect(const RectF& rect, Color color) override;
    void DoDrawTexture(const Texture& texture, const RectInt& source, const RectF& dest, Color tint) override;
    void DoDrawTextureRotated(const Texture& texture, const RectInt& source, const RectF& dest,
                              float angleDegrees, bool flipX, Color tint, BlendMode blend) override;
    void DoDrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount, BlendMode blend) override;
    void DoSetClipRect(const std::optional<RectInt>& rect) override;
    void DoDrawText(std::string_view text, int pixelSize, Vector2 topLeft, Color color) override;
    void DoPresent() override;

private:
    // SDL_RenderCopyF, except that SDL's software renderer gets scaled copies at their own size: it
    // samples a copy that a clip cuts from another origin, a pixel off, so a partial frame would not
    // match a whole one. Such a copy is scaled whole into a scratch target first.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest);
    // The scratch target, at least w × h.
    SDL_Texture* Scratch(int w, int h);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _target = nullptr;
    bool _software = false;
    std::unique_ptr<TextCache> _text;
    std::vector<SDL_Vertex> _vertices;  // reused by DoDrawGeometry
    SDL_Texture* _scratch = nullptr;
    Vector2Int _scratchSize;
    // Textures outliving the renderer see it expire and leave their SDL texture alone.
    std::shared_ptr<char> _aliveToken = std::make_shared<char>(0);
};

}  // namespace gf
