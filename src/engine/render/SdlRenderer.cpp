// SPDX-License-Identifier: MIT
#include "engine/render/SdlRenderer.h"

#include "engine/log/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace gf {
namespace {

// Carries out the drawing hooks with SDL calls, turning float colours and rectangles into SDL's
// types. SDL keeps tint and blend modes between calls, so draws set the tint they need, and a
// blend mode changed for one draw is put back after it. Unrotated pictures go through Copy, which
// on a software renderer takes a detour over a scratch texture when a scaled picture is cut by the
// clip. Text comes from the TextCache, whose EndFrame follows each present. Textures may outlive
// the renderer, because each watches a token that is dropped before the SDL renderer is destroyed.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_FRect ToSdl(const RectF& r) { return {r.x, r.y, r.w, r.h}; }

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Never returns null: software drawing is tried when acceleration fails, and if that fails too the
// constructor ends with an exception.
SDL_Renderer* CreateForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        Log::Warning(fmt::format("no accelerated renderer ({}); drawing in software", SDL_GetError()));
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    return renderer;
}

// Answers true only when no pixel can be transparent. A format without alpha bits passes at once;
// one that has them is scanned only if it is ARGB8888 and needs no lock, and otherwise counts as
// transparent, which costs speed but keeps the picture right.
bool IsOpaque(SDL_Surface& pixels) {
    if (!pixels.format->Amask) return true;
    if (pixels.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&pixels)) return false;
    for (int y = 0; y < pixels.h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the row is found through a
        // byte pointer.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels.pixels) + y * pixels.pitch);
        for (int x = 0; x < pixels.w; ++x) {
            // Alpha is the top byte: 0x80FF0000 gives 0x80, which ends the scan.
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return true;
}

// Owns one SDL texture as long as its renderer lives. The weak pointer only observes the
// renderer's token, so holding a texture never keeps the renderer alive.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* texture, Vector2Int size, bool opaque, std::weak_ptr<char> rendererAlive)
        : Texture(size), _texture(texture), _opaque(opaque), _rendererAlive(std::move(rendererAlive)) {
        SDL_SetTextureBlendMode(_texture, RestingBlend());
    }
    ~SdlTexture() override {
        // SDL frees a renderer's textures with it.
        if (!_rendererAlive.expired()) SDL_DestroyTexture(_texture);
    }
    SDL_Texture* sdl() const { return _texture; }
    // Opaque pictures (backgrounds) are copied without blending unless a tint fades them: in software
    // that is several times cheaper per pixel.
    SDL_BlendMode RestingBlend() const { return _opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; }

private:
    SDL_Texture* _texture;
    bool _opaque;
    std::weak_ptr<char> _rendererAlive;
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, std::shared_ptr<Font> font)
    : SdlRenderer(CreateForWindow(window), nullptr, std::move(font)) {
    Log::Info(fmt::format("renderer: {}", driverName()));
}

// Takes over both the SDL renderer and the target surface, which the destructor releases; the
// target is null when drawing to a window. Blending is switched on here because DoFillRect relies
// on it as the resting draw mode.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, std::shared_ptr<Font> font)
    : _renderer(renderer), _target(target), _text(std::make_unique<TextCache>(renderer, std::move(font))) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // If the query fails this stays false, and Copy then hands everything straight to SDL.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The order matters. The scratch and the cached text go while their renderer still exists, then
// the token expires so that surviving SdlTextures no longer free what SDL frees itself. The
// surface goes last because the renderer draws into it.
SdlRenderer::~SdlRenderer() {
    if (_scratch) SDL_DestroyTexture(_scratch);
    _text.reset();
    _aliveToken.reset();
    SDL_DestroyRenderer(_renderer);
    if (_target) SDL_FreeSurface(_target);
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

Vector2Int SdlRenderer::MeasureText(std::string_view text, int pixelSize) {
    return _text->Measure(text, pixelSize);
}

// The sizes start at zero, so a failed query reads as an empty output.
Vector2Int SdlRenderer::outputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(SDL_Surface& pixels) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, &pixels);
    if (!texture) {
        Log::Error(fmt::format("cannot create texture: {}", SDL_GetError()));
        return nullptr;
    }
    // Opacity is worked out once, here, from the source surface, which remains the caller's.
    return std::make_shared<SdlTexture>(texture, Vector2Int{pixels.w, pixels.h}, IsOpaque(pixels),
                                        _aliveToken);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    const Vector2Int size = outputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Log::Error(fmt::format("cannot write screenshot {}: {}", path, SDL_GetError()));
        return false;
    }
    // The surface has the output's size and the same pixel format as the read, so rows land where
    // IMG_SavePNG expects them. A failed read skips the save, and the surface is freed either way.
    bool ok =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error(fmt::format("cannot write screenshot {}: {}", path, SDL_GetError()));
    SDL_FreeSurface(shot);
    return ok;
}

void SdlRenderer::DoClear(Color clear) {
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(_renderer);
}

void SdlRenderer::DoClearArea(const RectInt& area, Color clear) {
    // SDL_RenderClear ignores the clip rectangle; an unblended fill writes the clear colour as it does.
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(_renderer, &r);
    // Fills expect blending to be on, so the mode goes back at once.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DoFillRect(const RectF& rect, Color color) {
    SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(_renderer, &r);
}

void SdlRenderer::DoDrawTexture(const Texture& texture, const RectInt& source, const RectF& dest,
                                Color tint) {
    assert(dynamic_cast<const SdlTexture*>(&texture) && "texture made by another renderer");
    const auto& sdlTexture = static_cast<const SdlTexture&>(texture);
    SDL_Texture* sdl = sdlTexture.sdl();
    SDL_SetTextureColorMod(sdl, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(sdl, ToByte(tint.a));
    // The test uses the rounded byte: an alpha of 0.999 becomes 255 and keeps the cheap copy,
    // while 0.5 becomes 128 and needs blending. Without it an opaque picture would replace the
    // pixels below instead of letting them show through.
    const bool fades = ToByte(tint.a) < 255;
    if (fades) SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    const SDL_Rect src{source.x, source.y, source.w, source.h};
    const SDL_FRect dst = ToSdl(dest);
    // A null source makes SDL take the whole texture, which is what a zero size asks for.
    Copy(sdl, source.w > 0 && source.h > 0 ? &src : nullptr, dst);
    if (fades) SDL_SetTextureBlendMode(sdl, sdlTexture.RestingBlend());
}

// Returns a texture of at least w x h, or null if it cannot be made. It grows in each direction
// and never shrinks: after 200 x 50, a request for 100 x 80 makes it 200 x 80, which then serves
// both. Its contents matter only within one Copy.
SDL_Texture* SdlRenderer::Scratch(int w, int h) {
    if (_scratch && _scratchSize.x >= w && _scratchSize.y >= h) return _scratch;
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratchSize = {std::max(w, _scratchSize.x), std::max(h, _scratchSize.y)};
    _scratch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 _scratchSize.x, _scratchSize.y);
    if (!_scratch) {
        Log::Error(fmt::format("cannot create the scaling scratch of {} x {}: {}", _scratchSize.x,
                               _scratchSize.y, SDL_GetError()));
        // Forgetting the size lets a later, smaller request succeed instead of asking for the
        // failed size again.
        _scratchSize = {};
    }
    return _scratch;
}

// Draws a texture so that a clip only cuts the result and does not affect how it is scaled. That
// keeps a partly redrawn picture in line with its neighbouring pixels from an earlier frame.
void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest) {
    if (!_software) {
        SDL_RenderCopyF(_renderer, texture, source, &dest);
        return;
    }
    SDL_Rect from{0, 0, 0, 0};
    if (source) {
        from = *source;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &from.w, &from.h);
    }
    // Whole pixels as the software renderer takes them.
    const SDL_Rect to{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                      static_cast<int>(dest.h)};
    // Compared in whole pixels: a dest width of 20.7 counts as 20, so a source 20 wide is not
    // scaled in that direction.
    const bool scaled = to.w != from.w || to.h != from.h;
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_RenderGetClipRect(_renderer, &clip);
    SDL_Rect inside{};
    if (clipped && !SDL_IntersectRect(&to, &clip, &inside)) return;
    // A picture at {0,0,200,200} under a clip of {150,0,100,200} has {150,0,50,200} inside, so it
    // is cut. One lying fully within the clip is not, and one fully outside has already returned.
    const bool cut = clipped && !SDL_RectEquals(&inside, &to);
    SDL_Texture* scratch = scaled && cut && to.w > 0 && to.h > 0 ? Scratch(to.w, to.h) : nullptr;
    // Unscaled or uncut pictures need no detour, and a scratch that could not be created falls
    // back to the direct copy too.
    if (!scratch) {
        SDL_RenderCopyF(_renderer, texture, source, &dest);
        return;
    }
    // The texture arrives with the caller's tint and blend already set. They are saved so they can
    // be applied once, in the second copy, and restored on the texture for the caller.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);

    // Scaled as it is, then blended and tinted at its own size, as SDL does for copies crossing the
    // output's edge.
    SDL_SetRenderTarget(_renderer, scratch);
    // Without blending the copy overwrites colour and alpha alike, so nothing an earlier picture
    // left in the scratch shows through.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect whole{0, 0, to.w, to.h};
    SDL_RenderCopy(_renderer, texture, &from, &whole);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(_renderer, nullptr);
    // The clip is set again after the change of target, so the second copy and later draws stay
    // within it.
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);

    SDL_SetTextureBlendMode(scratch, blend);
    SDL_SetTextureColorMod(scratch, r, g, b);
    SDL_SetTextureAlphaMod(scratch, a);
    // Both rectangles have the same size, so this copy does not scale. Only the used corner of the
    // scratch is taken, as the rest may hold old pixels.
    SDL_RenderCopy(_renderer, scratch, &whole, &to);
}

void SdlRenderer::DoDrawTextureRotated(const Texture& texture, const RectInt& source, const RectF& dest,
                                       float angleDegrees, bool flipX, Color tint, BlendMode blend) {
    assert(dynamic_cast<const SdlTexture*>(&texture) && "texture made by another renderer");
    const auto& sdlTexture = static_cast<const SdlTexture&>(texture);
    SDL_Texture* sdl = sdlTexture.sdl();
    SDL_SetTextureColorMod(sdl, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(sdl, ToByte(tint.a));
    // The blend is set for each draw, since even an opaque texture may be asked to add its colours
    // or may have slanted edges; RestingBlend returns at the end.
    SDL_SetTextureBlendMode(sdl, ToSdl(blend));
    const SDL_Rect src{source.x, source.y, source.w, source.h};
    const SDL_FRect dst = ToSdl(dest);
    const SDL_Rect* from = source.w > 0 && source.h > 0 ? &src : nullptr;
    // The software renderer turns every copy-ex through a scratch surface; most sprites are not turned.
    if (angleDegrees == 0.f && !flipX) {
        Copy(sdl, from, dst);
    } else {
        SDL_RenderCopyExF(_renderer, sdl, from, &dst, angleDegrees, nullptr,
                          flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_SetTextureBlendMode(sdl, sdlTexture.RestingBlend());
}

void SdlRenderer::DoDrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount, BlendMode blend) {
    assert((!texture || dynamic_cast<const SdlTexture*>(texture)) && "texture made by another renderer");
    const auto* sdlTexture = static_cast<const SdlTexture*>(texture);
    SDL_Texture* sdl = sdlTexture ? sdlTexture->sdl() : nullptr;
    // The buffer is a member, so its storage is reused from one call to the next.
    _vertices.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        _vertices[static_cast<size_t>(i)] = {
            {v.position.x, v.position.y},
            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
            {v.uv.x, v.uv.y}};
    }
    // Colours come with the vertices, so a tint left by an earlier draw of this texture is reset
    // to neutral. Without a texture the blend is taken from the renderer's draw mode instead, and
    // whichever was changed is restored below.
    if (sdl) {
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
        SDL_SetTextureBlendMode(sdl, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }
    SDL_RenderGeometry(_renderer, sdl, _vertices.data(), vertexCount, indices, indexCount);
    if (sdl) {
        SDL_SetTextureBlendMode(sdl, sdlTexture->RestingBlend());
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
}

// An empty rectangle arrives here when the caller's clip and the current area do not meet, and
// must then hide everything, unlike nullopt, which lifts the clip.
void SdlRenderer::DoSetClipRect(const std::optional<RectInt>& rect) {
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // SDL reads an empty clip rectangle as "no clipping"; one pixel off-screen clips everything.
    const SDL_Rect r =
        rect->w > 0 && rect->h > 0 ? SDL_Rect{rect->x, rect->y, rect->w, rect->h} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

// Without a cache entry nothing is drawn. The dest has the entry's own size, so the text is never
// scaled and needs no detour through Copy. The tint is set each time because the cached texture
// keeps the colour of its last use.
void SdlRenderer::DoDrawText(std::string_view text, int pixelSize, Vector2 topLeft, Color color) {
    const TextCache::Entry* entry = _text->Get(text, pixelSize);
    if (!entry) return;
    SDL_SetTextureColorMod(entry->texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(entry->texture, ToByte(color.a));
    const SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(entry->size.x),
                        static_cast<float>(entry->size.y)};
    SDL_RenderCopyF(_renderer, entry->texture, nullptr, &dst);
}

void SdlRenderer::DoPresent() {
    SDL_RenderPresent(_renderer);
    _text->EndFrame();
}

}  // namespace gf
