// SPDX-License-Identifier: MIT
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gf {
namespace {

// Builds an image's quads afresh at each draw and hands them to SubmitMesh. DrawGraphic gets the
// sprite's raster from the current SpriteCache at the size it needs, then lets the type decide the
// quads: one fitted or stretched, nine for a frame, or one cut short for a bar. AddQuad appends
// them to the inherited buffers. KeepLook stores the fields tied by look() and LookChanged
// compares them, so a new field that affects drawing must join both look() and _laidLook.
UiRect FitInside(const UiRect& r, Vector2 picture) {
    // Returned as it is, since an empty picture would mean a division by zero below.
    if (picture.x <= 0.f || picture.y <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    // The smaller ratio wins: a 50 x 50 picture in a 200 x 100 rectangle gets scale 2 and shows as
    // 100 x 100 in the middle.
    const float scale = std::min(r.width / picture.x, r.height / picture.y);
    const Vector2 size = picture * scale;
    const Vector2 centre = r.center();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace

bool Image::LookChanged() const { return Graphic::LookChanged() || look() != _laidLook; }

void Image::KeepLook() {
    Graphic::KeepLook();
    _laidLook = look();
}

void Image::AddQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi) {
    // Drops empty quads, such as the middle of a frame whose borders meet or a bar at zero.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const UiMatrix& toScreen = rectTransform()->localToScreen();
    const int first = static_cast<int>(_vertices.size());
    // Local y runs up, texture v runs down: the bottom edge takes uvHi.y.
    _vertices.push_back({toScreen.Apply({lo.x, lo.y}), color, {uvLo.x, uvHi.y}});
    _vertices.push_back({toScreen.Apply({lo.x, hi.y}), color, {uvLo.x, uvLo.y}});
    _vertices.push_back({toScreen.Apply({hi.x, hi.y}), color, {uvHi.x, uvLo.y}});
    _vertices.push_back({toScreen.Apply({hi.x, lo.y}), color, {uvHi.x, uvHi.y}});
    // Two triangles share the diagonal from corner 0 to corner 2, the opposite corners SubmitMesh
    // reads for upright quads.
    for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + i);
}

void Image::AddSliced(const UiRect& r) {
    // Frame widths never exceed half the rectangle, so a small button keeps its corners whole.
    const float left = std::min(border.left, r.width * 0.5f);
    // In a rectangle 40 wide, left and right borders of 30 both shrink to 20 and the middle column
    // vanishes.
    const float right = std::min(border.right, r.width * 0.5f);
    const float bottom = std::min(border.bottom, r.height * 0.5f);
    const float top = std::min(border.top, r.height * 0.5f);
    const std::array<float, 4> xs{r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const std::array<float, 4> ys{r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const std::array<float, 4> us{0.f, spriteBorder.left, 1.f - spriteBorder.right, 1.f};
    // v runs down the texture: the bottom row of the rectangle reads the bottom of the picture.
    const std::array<float, 4> vs{1.f, 1.f - spriteBorder.bottom, spriteBorder.top, 0.f};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t col = 0; col < 3; ++col) {
            // v falls as the row rises, so the higher index gives the lower v: with a bottom share
            // of 0.25, row 0 reads v from 0.75 to 1.
            AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row + 1]},
                    {us[col + 1], vs[row]});
        }
    }
}

void Image::DrawGraphic(Renderer& renderer, float pixelsPerUnit) {
    if (color.a <= 0.f) return;
    const UiRect& r = rectTransform()->rect();
    _vertices.clear();
    _indices.clear();
    // Held until drawn: the cache may free a raster that no frame drew for a while.
    std::shared_ptr<Texture> held;
    if (!sprite.empty()) {
        SpriteCache* cache = SpriteCache::Current();
        // The cache's rasters belong to its own renderer; on another one the image is not drawn.
        if (!cache || &cache->renderer() != &renderer) return;
        // Rasterised at the size it shows: a sliced frame at the size where its corners meet the border.
        float pixels = std::max(r.width, r.height) * pixelsPerUnit;
        if (type == Type::Sliced) {
            pixels = 0.f;
            const std::array<std::pair<float, float>, 4> sides{{{border.left, spriteBorder.left},
                                                                {border.right, spriteBorder.right},
                                                                {border.bottom, spriteBorder.bottom},
                                                                {border.top, spriteBorder.top}}};
            for (const auto& [onScreen, share] : sides) {
                // A border of 20 units showing 0.25 of the picture at 2 pixels per unit asks for
                // 20 / 0.25 * 2 = 160 pixels. The largest demand wins, and a zero share is skipped
                // to avoid dividing by it.
                if (share > 0.f) pixels = std::max(pixels, onScreen / share * pixelsPerUnit);
            }
        }
        const auto variant = grayscale ? SpriteCache::Variant::Grayscale : SpriteCache::Variant::Normal;
        held = cache->Get(sprite, pixels, variant);
        // A sprite without a raster draws nothing, rather than the plain rectangle an image
        // without a sprite gets.
        if (!held) return;
    }
    const Texture* texture = held.get();
    const Vector2 textureSize =
        texture ? Vector2{static_cast<float>(texture->size().x), static_cast<float>(texture->size().y)}
                : Vector2{};
    switch (type) {
        case Type::Sliced:
            // Without a picture there are no corners to keep, so a sliced image falls through to
            // the plain rectangle.
            if (texture) {
                AddSliced(r);
                break;
            }
            [[fallthrough]];
        case Type::Simple: {
            const UiRect shown = preserveAspect && texture ? FitInside(r, textureSize) : r;
            AddQuad(shown.min(), shown.max(), {0.f, 0.f}, {1.f, 1.f});
            break;
        }
        case Type::Filled: {
            const UiRect shown = preserveAspect && texture ? FitInside(r, textureSize) : r;
            const float fill = std::clamp(fillAmount, 0.f, 1.f);
            // Rectangle and u range are cut by the same share, so the picture is revealed rather
            // than squeezed: 200 wide at 0.3 shows 60 units with u from 0 to 0.3.
            AddQuad(shown.min(), {shown.xMin() + shown.width * fill, shown.yMax()}, {0.f, 0.f}, {fill, 1.f});
            break;
        }
    }
    SubmitMesh(renderer, texture);
}

void Image::SetMaterial(const UiMaterial& material) {
    // An empty shader name turns the grey look off again.
    if (material.shader.empty() || material.shader == UiMaterial::kGrayShader) {
        grayscale = !material.shader.empty();
        return;
    }
    Log::Error("image " + gameObject()->name() + ": no shader named " + material.shader);
}

}  // namespace gf
