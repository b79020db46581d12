// SPDX-License-Identifier: MIT
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace gf {
namespace {

// The part of `rect` (output pixels) inside the output and the clip, as fractions of the picture
// (mirrored with `flip`); the whole picture when nearly all or none of it shows.
RectF ShownPart(const RectF& rect, const std::optional<RectInt>& clip, Vector2Int output, bool flip) {
    // Worked example: a picture at y -200, 600 wide and 1200 high, on a 600 by 800 output without
    // a clip shows 600 by 800 pixels, two thirds of its area and so under the 0.75 limit. Its top
    // share 200/1200 rounds down to 10/64 and its bottom share 1000/1200 rounds up to 54/64, which
    // gives y 0.15625 and height 0.6875.
    float left = std::max(rect.x, 0.f);
    float top = std::max(rect.y, 0.f);
    float right = std::min(rect.x + rect.w, static_cast<float>(output.x));
    float bottom = std::min(rect.y + rect.h, static_cast<float>(output.y));
    if (clip) {
        left = std::max(left, static_cast<float>(clip->x));
        top = std::max(top, static_cast<float>(clip->y));
        right = std::min(right, static_cast<float>(clip->x + clip->w));
        bottom = std::min(bottom, static_cast<float>(clip->y + clip->h));
    }
    const RectF whole{0.f, 0.f, 1.f, 1.f};
    // Out of sight, or nearly all of it shows: not worth a raster of its own.
    if (right <= left || bottom <= top ||
        (right - left) * (bottom - top) > SpriteRenderer::kShownPartShare * rect.w * rect.h)
        return whole;
    // Rounded out to a 64th of the picture, so that a picture sliding a little keeps its raster.
    auto down = [](float v) { return std::floor(v * 64.f) / 64.f; };
    auto up = [](float v) { return std::ceil(v * 64.f) / 64.f; };
    const float x0 = down((left - rect.x) / rect.w);
    const float x1 = up((right - rect.x) / rect.w);
    const float y0 = down((top - rect.y) / rect.h);
    const float y1 = up((bottom - rect.y) / rect.h);
    // A mirrored picture shows its right side at the left of the screen, so the share is measured
    // from the other edge: x0 0.25 and x1 1 become a start of 0 with the same width 0.75.
    return {flip ? 1.f - x1 : x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Linear search over the slots in use. Callers test the result against _count, which never exceeds
// kCapacity, so the absent value fails that test even when the block is full.
size_t SpriteRenderer::MaterialPropertyBlock::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < _count; ++i) {
        if (_entries[i].Name() == name) return i;
    }
    return kCapacity;
}

// Looks for the name before checking the limits, so a value already present can still be changed
// in a full block. Both throws come before _count moves, which leaves the block as it was.
void SpriteRenderer::MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    if (const size_t index = IndexOf(name); index < _count) {
        _entries[index].value = value;
        return;
    }
    if (name.size() > kNameLength)
        throw std::length_error("material property name too long: " + std::string(name));
    if (_count == kCapacity) throw std::length_error("too many material properties for " + std::string(name));
    // After Clear the slot may still hold characters of an earlier name; the new length keeps
    // Name() from reading past the fresh ones.
    Entry& entry = _entries[_count++];
    std::copy(name.begin(), name.end(), entry.name.begin());
    entry.length = static_cast<uint8_t>(name.size());
    entry.value = value;
}

float SpriteRenderer::MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const size_t index = IndexOf(name);
    return index < _count ? _entries[index].value : 0.f;
}

// Tells a stored 0 from a missing name, which GetFloat cannot.
bool SpriteRenderer::MaterialPropertyBlock::HasFloat(std::string_view name) const {
    return IndexOf(name) < _count;
}

// Mixes only the slots in use, in the order they were first set, so two blocks with equal values
// set in another order can hash differently.
size_t SpriteRenderer::MaterialPropertyBlock::Hash() const {
    size_t seed = _count;
    for (size_t i = 0; i < _count; ++i) {
        const Entry& entry = _entries[i];
        seed ^= std::hash<std::string_view>{}(entry.Name()) * 31u + std::hash<float>{}(entry.value) +
                (seed << 6) + (seed >> 2);
    }
    return seed;
}

// Draws back to front under one clip: the outline silhouette, then the sprite, then the additive
// glow. Whatever changes the size or reach of these has to be matched in ScreenBounds.
void SpriteRenderer::Draw(Renderer& renderer) {
    if (sprite.empty() || color.a <= 0.f) return;
    const Camera* camera = Camera::main();
    SpriteCache* cache = SpriteCache::Current();
    // Textures belong to the renderer that made them, so a cache bound to another renderer cannot
    // serve this call.
    if (!camera || !cache || &cache->renderer() != &renderer) return;

    const Vector2Int output = renderer.outputSize();
    const float ppu = camera->PixelsPerUnit(output);
    const Vector3 scale = transform()->lossyScale();
    // The sign of the scale is dropped here to keep the size positive; for x it comes back as
    // mirroring in flip. Size 0.5 at scale -2 and 100 pixels per unit gives 100 pixels.
    const float w = std::abs(size.x * scale.x) * ppu;
    const float h = std::abs(size.y * scale.y) * ppu;
    // Both sides must be under half a pixel, so a long thin sprite is still drawn.
    if (w < 0.5f && h < 0.5f) return;
    const Vector2 centre = camera->WorldToScreen(transform()->position(), output);
    // World angles turn anticlockwise with y up; SDL turns clockwise with y down.
    const float angle = -transform()->eulerAngles().z;
    // Two mirrorings cancel out: flipX together with a negative x scale draws the picture the
    // right way round.
    const bool flip = flipX != (scale.x < 0.f);
    auto rectAround = [&](float factor) {
        return RectF{centre.x - w * factor * 0.5f, centre.y - h * factor * 0.5f, w * factor, h * factor};
    };
    // Drawn at the raster's own size when that is within a bucket step of the wanted one, on whole
    // pixels: an unscaled copy costs the software renderer a fraction of a scaled one.
    auto rectFor = [&](Vector2Int own, float factor) {
        // The difference is taken relative to the raster's own side: 100 wanted against 104 held
        // is off by about 0.038. Both sides have to be within the tolerance, or the raster is
        // scaled to the exact size.
        const RectF wanted = rectAround(factor);
        auto close = [](float want, int have) {
            return std::abs(want / static_cast<float>(have) - 1.f) <= SpriteCache::kSnapTolerance;
        };
        if (!close(wanted.w, own.x) || !close(wanted.h, own.y)) return wanted;
        // Rounds the corner and not the centre, so odd sizes land on whole pixels too: centre
        // 100.3 with a 51 pixel raster gives 74.8, drawn at 75.
        const float x = std::round(centre.x - static_cast<float>(own.x) * 0.5f);
        const float y = std::round(centre.y - static_cast<float>(own.y) * 0.5f);
        return RectF{x, y, static_cast<float>(own.x), static_cast<float>(own.y)};
    };

    // Saved before a mask replaces it, since the clip is shared by whatever is drawn next on this
    // renderer.
    const std::optional<RectInt> previousClip = renderer.clipRect();
    bool clipped = false;
    if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        const SpriteMask* mask = SpriteMask::For(gameObject());
        // Leaving here is fine for the clip, which has not been touched yet. A return added
        // further down would have to restore it.
        if (!mask) return;
        renderer.SetClipRect(mask->ScreenRect(*camera, output));
        clipped = true;
    } else if (maskInteraction == SpriteMaskInteraction::VisibleInsideParentMask) {
        if (const SpriteMask* mask = SpriteMask::ForAncestor(gameObject())) {
            renderer.SetClipRect(mask->ScreenRect(*camera, output));
            clipped = true;
        }
    }

    const float pixels = std::max(w, h);
    if (_propertyBlock.GetFloat(kOutlineProperty) >= 0.5f) {
        // For a 100 pixel sprite the silhouette is asked for at 112, so about 6 pixels stick out
        // on each side. It takes only the alpha of the tint and therefore fades with the sprite.
        const auto silhouette = cache->Get(sprite, pixels * kOutlineScale, SpriteCache::Variant::Silhouette);
        if (silhouette)
            renderer.DrawTextureRotated(*silhouette, {}, rectFor(silhouette->size(), kOutlineScale), angle,
                                        flip, {1.f, 1.f, 1.f, color.a});
    }
    const float emission = _propertyBlock.GetFloat(kEmissionProperty);
    // Non-null only when this sprite glows, so the pointer also serves as the glow flag below.
    const BloomSettings* bloom = emission > 0.f ? PostProcessVolume::activeBloom() : nullptr;
    // A large upright picture partly out of sight (a background taller than the view) is rasterised
    // only where it shows; a glow needs all of it.
    RectF part{0.f, 0.f, 1.f, 1.f};
    // ShownPart compares upright rectangles, so turned sprites are left whole; the remainder lets
    // 359.995 degrees count as upright. The clip is read back after the mask was set, so the mask
    // narrows the part too.
    if (!bloom && pixels >= kShownPartPixels && std::abs(std::remainder(angle, 360.f)) < 0.01f)
        part = ShownPart(rectAround(1.f), renderer.clipRect(), output, flip);
    const SpriteCache::Raster raster = cache->GetPart(sprite, pixels, part);
    if (raster) {
        // Places the whole raster first and then the region inside it, so a part lands exactly
        // where it would lie in the full picture.
        const RectF whole = rectFor(raster.whole, 1.f);
        const float sx = whole.w / static_cast<float>(raster.whole.x);
        const float sy = whole.h / static_cast<float>(raster.whole.y);
        const RectInt& r = raster.region;
        // Mirrors the region's offset within the whole: in an 800 pixel raster, a region at x 100
        // and 400 wide starts at 300 when flipped.
        const int left = flip ? raster.whole.x - r.x - r.w : r.x;
        const RectF shown{whole.x + static_cast<float>(left) * sx, whole.y + static_cast<float>(r.y) * sy,
                          static_cast<float>(r.w) * sx, static_cast<float>(r.h) * sy};
        renderer.DrawTextureRotated(*raster.texture, {}, shown, angle, flip, color);
        if (bloom) {
            // Emission above 1 adds nothing more: alpha 1, intensity 0.5 and emission 2 give a
            // glow alpha of 0.5.
            const Color glow{color.r, color.g, color.b, color.a * bloom->intensity * std::min(emission, 1.f)};
            renderer.DrawTextureRotated(*raster.texture, {}, rectAround(bloom->spread), angle, flip, glow,
                                        BlendMode::Add);
        }
    }
    // Each path that set a mask clip reaches this line, as nothing after the mask step returns
    // early.
    if (clipped) renderer.SetClipRect(previousClip);
}

// Repeats the size and visibility tests of Draw and returns an empty rectangle where they would
// stop it. The result must not be smaller than what Draw touches.
std::optional<RectInt> SpriteRenderer::ScreenBounds(Vector2Int output) const {
    const Camera* camera = Camera::main();
    if (sprite.empty() || color.a <= 0.f || !camera) return RectInt{};
    const float ppu = camera->PixelsPerUnit(output);
    const Vector3 scale = transform()->lossyScale();
    const float w = std::abs(size.x * scale.x) * ppu;
    const float h = std::abs(size.y * scale.y) * ppu;
    if (w < 0.5f && h < 0.5f) return RectInt{};
    float factor = 1.f;
    // Outline and glow share the sprite's centre, so the larger factor covers both: 1.12 and a
    // spread of 1.5 give 1.5.
    if (_propertyBlock.GetFloat(kOutlineProperty) >= 0.5f) factor = kOutlineScale;
    if (const BloomSettings* bloom = PostProcessVolume::activeBloom();
        bloom && _propertyBlock.GetFloat(kEmissionProperty) > 0.f)
        factor = std::max(factor, bloom->spread);
    // A raster drawn at its own size may be a bucket step larger, placed on whole pixels; the
    // software renderer's turned copies may spill a pixel more.
    factor *= 1.f + SpriteCache::kSnapTolerance;
    // The sign of the angle does not matter, because only absolute sine and cosine are used. At 90
    // degrees a 100 by 50 sprite swaps its sides: before growth and margin, halfW is 25 and halfH
    // is 50.
    const float radians = transform()->eulerAngles().z * std::numbers::pi_v<float> / 180.f;
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    const float halfW = (c * w + s * h) * factor * 0.5f + 2.f;
    const float halfH = (s * w + c * h) * factor * 0.5f + 2.f;
    const Vector2 centre = camera->WorldToScreen(transform()->position(), output);
    const RectInt drawn =
        PixelsCovering(centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH);

    const SpriteMask* mask = nullptr;
    if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        mask = SpriteMask::For(gameObject());
        if (!mask) return RectInt{};
    } else if (maskInteraction == SpriteMaskInteraction::VisibleInsideParentMask) {
        mask = SpriteMask::ForAncestor(gameObject());
    }
    // A mask can only shrink the bounds; with no parent mask the full rectangle stands, as Draw
    // then leaves the clip alone.
    return mask ? Intersection(drawn, mask->ScreenRect(*camera, output)) : drawn;
}

// Combines the sprite's own values that affect its picture. A new field that changes what Draw
// shows has to be mixed in here, or its change leaves the hash the same.
size_t SpriteRenderer::stateHash() const {
    size_t seed = std::hash<std::string>{}(sprite);
    const Vector3 p = transform()->position();
    const Vector3 s = transform()->lossyScale();
    for (const float v : {p.x, p.y, s.x, s.y, transform()->eulerAngles().z, color.r, color.g, color.b,
                          color.a, size.x, size.y})
        HashCombine(seed, v);
    HashCombine(seed, sortingOrder);
    HashCombine(seed, flipX);
    HashCombine(seed, static_cast<int>(maskInteraction));
    HashCombine(seed, _propertyBlock.Hash());
    return seed;
}

}  // namespace gf
