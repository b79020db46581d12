// SPDX-License-Identifier: MIT
#include "engine/render/SpriteCache.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SvgDocument.h"
#include "engine/resources/Resources.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace gf {
namespace {

// Turns a sprite name, wanted size, variant and shown part into a texture, reusing rasters between
// frames. GetPart is the way in: it rounds the size to a bucket, looks for a raster of that
// bucket, then for a near one to stand in while the size settles, and otherwise has Add and
// Rasterise make a new one. Use stamps each raster it hands out with the presented-frame count and
// a running use number. FreeUnused and FreeOverCap read those stamps to choose what to drop, and
// `_bytes` has to follow each entry added or removed.
constexpr double kBucketRatio = 1.04;
// The sweep for unused rasters runs every this many frames.
constexpr int64_t kSweepFrames = 60;
constexpr RectF kWhole{0.f, 0.f, 1.f, 1.f};

// Sizes 4 % apart from 16 to 4096 pixels (a background covers a tall phone screen).
const std::vector<int>& Buckets() {
    static const std::vector<int> buckets = [] {
        std::vector<int> sizes;
        // Rounding makes neighbours collide at the small end: 16, 16.64, 17.31 and 18.00 give 16,
        // 17, 17 and 18, and the second 17 is dropped. The list stays strictly ascending, as the
        // binary search in Bucket needs.
        for (double size = 16.0; size < 4096.0; size *= kBucketRatio) {
            const int rounded = static_cast<int>(std::lround(size));
            if (sizes.empty() || rounded != sizes.back()) sizes.push_back(rounded);
        }
        sizes.push_back(4096);
        return sizes;
    }();
    return buckets;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Keeps the alpha, paints every pixel white.
void MakeSilhouette(SDL_Surface& argb) {
    SDL_LockSurface(&argb);
    for (int y = 0; y < argb.h; ++y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond its w * 4 bytes
        // of pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb.pixels) + y * argb.pitch);
        for (int x = 0; x < argb.w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(&argb);
}

// Keeps the alpha, replaces the colour by its luma.
void MakeGrayscale(SDL_Surface& argb) {
    SDL_LockSurface(&argb);
    for (int y = 0; y < argb.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb.pixels) + y * argb.pitch);
        for (int x = 0; x < argb.w; ++x) {
            const uint32_t p = row[x];
            // The weights add up to 256, so the shift by 8 brings the sum back to 0..255: white
            // stays 255, and pure red gives 255 * 77 >> 8 = 76.
            const uint32_t luma =
                (((p >> 16) & 0xFFu) * 77u + ((p >> 8) & 0xFFu) * 150u + (p & 0xFFu) * 29u) >> 8;
            row[x] = (p & 0xFF000000u) | (luma << 16) | (luma << 8) | luma;
        }
    }
    SDL_UnlockSurface(&argb);
}

// The rasteriser's own arithmetic: the picture fitted inside bucket x bucket, sides rounded up.
float ScaleFor(Vector2 size, int bucket) {
    // The tighter side decides: a 100 x 50 picture in bucket 64 gets min(0.64, 1.28) = 0.64, so
    // WholeSize makes it 64 x 32.
    return std::min(static_cast<float>(bucket) / size.x, static_cast<float>(bucket) / size.y);
}

Vector2Int WholeSize(Vector2 size, float scale) {
    return {static_cast<int>(std::ceil(size.x * scale)), static_cast<int>(std::ceil(size.y * scale))};
}

// `from`..`to` of a `length`-pixel side rounded out to whole pixels: [first, last).
std::pair<int, int> PixelSpan(float from, float to, int length) {
    // The clamps keep at least one pixel inside the side. With length 100, 0.255..0.5 gives [25,
    // 50), and an empty span at 1..1 still gives [99, 100).
    const int first =
        std::clamp(static_cast<int>(std::floor(from * static_cast<float>(length))), 0, length - 1);
    const int last =
        std::clamp(static_cast<int>(std::ceil(to * static_cast<float>(length))), first + 1, length);
    return {first, last};
}

// Regions are compared as fractions of their whole, so rasters of different buckets can be tested
// against the same wanted part.
RectF Fractions(const RectInt& region, Vector2Int whole) {
    const auto wx = static_cast<float>(whole.x);
    const auto wy = static_cast<float>(whole.y);
    return {static_cast<float>(region.x) / wx, static_cast<float>(region.y) / wy,
            static_cast<float>(region.w) / wx, static_cast<float>(region.h) / wy};
}

bool Covers(const RectF& outer, const RectF& inner) {
    // Absorbs float rounding when fractions are rebuilt from pixels; even on a 4096-pixel side it
    // is about 0.04 of a pixel.
    constexpr float kSlack = 1e-5f;
    return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
           outer.x + outer.w + kSlack >= inner.x + inner.w && outer.y + outer.h + kSlack >= inner.y + inner.h;
}

}  // namespace

// `_previous` picks up the old current cache before the body replaces it, so the destructor can
// hand the role back.
SpriteCache::SpriteCache(Renderer& renderer) : _previous(_current), _renderer(renderer) { _current = this; }

SpriteCache::~SpriteCache() {
    if (_current == this) _current = _previous;
}

int SpriteCache::Bucket(float pixelSize) {
    // The nearest bucket in ratio: sprites are drawn at their bucket's size when that is close enough.
    const auto& buckets = Buckets();
    const auto above =
        std::lower_bound(buckets.begin(), buckets.end(), pixelSize,
                         [](int bucket, float size) { return static_cast<float>(bucket) < size; });
    if (above == buckets.begin()) return buckets.front();
    if (above == buckets.end()) return buckets.back();
    // Both ratios are at least 1 and the smaller wins, a tie going to the larger bucket. For 17.4
    // between 17 and 18, up is 1.034 and down 1.024, so 17 is chosen.
    const float up = static_cast<float>(*above) / pixelSize;
    const float down = pixelSize / static_cast<float>(*(above - 1));
    return up <= down ? *above : *(above - 1);
}

std::shared_ptr<Texture> SpriteCache::Get(std::string_view name, float pixelSize, Variant variant) {
    return GetPart(name, pixelSize, kWhole, variant).texture;
}

SpriteCache::Raster SpriteCache::GetPart(std::string_view name, float pixelSize, const RectF& part,
                                         Variant variant) {
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones.
    if (name.empty() || !(pixelSize > 0.f)) return {};
    // Has to run before the lookup: it erases entries and map nodes, which would invalidate
    // `found` and `entries`.
    FreeUnused();
    const int bucket = Bucket(pixelSize);
    RectF wanted = kWhole;
    if (rasteriseShownPartOnly) {
        // The far edge is clamped, not the width, so a part hanging over the left side shrinks: x
        // = -0.2 with w = 0.5 becomes x = 0 with w = 0.3.
        const float x0 = std::clamp(part.x, 0.f, 1.f);
        const float y0 = std::clamp(part.y, 0.f, 1.f);
        wanted = {x0, y0, std::clamp(part.x + part.w, x0, 1.f) - x0,
                  std::clamp(part.y + part.h, y0, 1.f) - y0};
    }
    // The view key finds an existing sprite without building a std::string; one is made only when
    // the name and variant are new.
    auto found = _entries.find(KeyLess::View(name, variant));
    if (found == _entries.end())
        found = _entries.emplace(Key(std::string(name), variant), std::vector<Entry>{}).first;
    std::vector<Entry>& entries = found->second;
    if (Entry* exact = Find(entries, bucket, wanted, false)) return Use(*exact);
    if (Entry* nearest = Find(entries, bucket, wanted, true); nearest && !Settled(name, variant, bucket)) {
        ++_standInsServed;
        return Use(*nearest);
    }
    // Use comes before FreeOverCap for two reasons: its frame stamp protects the new raster from
    // being freed, and its copy stays valid when entries are erased from the vector.
    const Raster raster = Use(Add(entries, name, bucket, wanted, variant));
    FreeOverCap();
    return raster;
}

SpriteCache::Entry* SpriteCache::Find(std::vector<Entry>& entries, int bucket, const RectF& part,
                                      bool standIn) {
    Entry* best = nullptr;
    float bestDistance = 0.f;
    for (Entry& entry : entries) {
        const float ratio = static_cast<float>(entry.bucket) / static_cast<float>(bucket);
        const bool inRange =
            standIn ? ratio >= 1.f - kStandInSmaller && ratio <= kStandInLarger : entry.bucket == bucket;
        if (!inRange || !Covers(Fractions(entry.region, entry.whole), part)) continue;
        // The logarithm measures distance by ratio, so rasters at 0.8 and 1.25 times the wanted
        // bucket count as equally far; on a tie the earlier entry stays.
        const float distance = std::abs(std::log(ratio));
        if (!best || distance < bestDistance) {
            best = &entry;
            bestDistance = distance;
        }
    }
    return best;
}

bool SpriteCache::Settled(std::string_view name, Variant variant, int bucket) {
    const int64_t now = frame();
    // The bucket is part of the key, so a size moving through buckets starts a new count in each
    // one.
    auto [it, added] =
        _pending.try_emplace(PendingKey(std::string(name), variant, bucket), Pending{now, now});
    Pending& pending = it->second;
    // Asked again after a gap: the size is still moving.
    if (pending.lastFrame + 1 < now) pending.firstFrame = now;
    pending.lastFrame = now;
    // Counts frames, not calls: a size first asked for at frame 100 and in each frame after
    // settles at 112, however many drawables ask for it.
    if (now - pending.firstFrame < kSettleFrames) return false;
    _pending.erase(it);
    return true;
}

bool SpriteCache::settling() const {
    const int64_t now = frame();
    // The one frame of leeway keeps a request made at frame 41 counting while the counter reads
    // 42.
    return std::any_of(_pending.begin(), _pending.end(),
                       [now](const auto& item) { return item.second.lastFrame + 1 >= now; });
}

const std::optional<SpriteCache::Shape>& SpriteCache::ShapeOf(std::string_view name) {
    if (const auto found = _shapes.find(name); found != _shapes.end()) return found->second;
    std::optional<Shape> shape;
    if (const auto bytes = Resources::LoadBytes("sprites/" + std::string(name) + ".svg")) {
        if (const auto document = SvgDocument::Parse(std::string(bytes->begin(), bytes->end())))
            shape = Shape{document->size(), document->croppable()};
    }
    // A failed read or parse is stored as an empty optional, so the file is not parsed again for
    // its shape. Clear leaves these shapes in place.
    return _shapes.emplace(std::string(name), shape).first->second;
}

SpriteCache::Entry& SpriteCache::Add(std::vector<Entry>& entries, std::string_view name, int bucket,
                                     const RectF& part, Variant variant) {
    Entry entry;
    entry.bucket = bucket;
    float scale = 0.f;
    if (const auto& shape = ShapeOf(name)) {
        scale = ScaleFor(shape->size, bucket);
        entry.whole = WholeSize(shape->size, scale);
        entry.region = {0, 0, entry.whole.x, entry.whole.y};
        // With a 100 x 50 whole, a part of x 0.25, w 0.5 at full height gives the region {25, 0,
        // 50, 50}. Pictures that cannot be cropped keep the full region.
        if (shape->croppable && !Covers(part, kWhole)) {
            const auto [x0, x1] = PixelSpan(part.x, part.x + part.w, entry.whole.x);
            const auto [y0, y1] = PixelSpan(part.y, part.y + part.h, entry.whole.y);
            entry.region = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    entry.texture = Rasterise(name, entry, scale, variant);
    if (entry.texture) {
        const Vector2Int size = entry.texture->size();
        // A whole picture is as large as what came out (a picture only the rasteriser reads, too).
        if (entry.region.w >= entry.whole.x && entry.region.h >= entry.whole.y) {
            entry.whole = size;
            entry.region = {0, 0, size.x, size.y};
        }
        entry.bytes = static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4;
    } else {
        // A failure is cached too: a 1 x 1 region of a 1 x 1 whole covers any part, so later
        // requests get null without another attempt until FreeUnused drops the entry.
        entry.whole = {1, 1};
        entry.region = {0, 0, 1, 1};
    }
    _bytes += entry.bytes;
    // The reference holds only until this vector next changes.
    return entries.emplace_back(std::move(entry));
}

std::shared_ptr<Texture> SpriteCache::Rasterise(std::string_view name, const Entry& entry, float scale,
                                                Variant variant) {
    _rasterisations++;
    const std::string path = "sprites/" + std::string(name) + ".svg";
    auto report = [&](const std::string& why) {
        if (_reportedMissing.emplace(name).second) Log::Error(fmt::format("sprite {}: {}", name, why));
    };
    const auto bytes = Resources::LoadBytes(path);
    if (!bytes) {
        report("no file " + path);
        return nullptr;
    }
    std::string text(bytes->begin(), bytes->end());
    const RectInt& region = entry.region;
    // Only a picture whose shape was parsed can have a region smaller than its whole, so the
    // cropping below has a nonzero scale to divide by.
    const bool part = region.w < entry.whole.x || region.h < entry.whole.y;
    int fitW = entry.bucket;
    int fitH = entry.bucket;
    if (part) {
        // The same scale as the whole, the viewBox moved onto the part's columns. The rows start at the
        // picture's top all the same: the rasteriser steps its edges down from the first row in fixed
        // point, and a part starting lower would get them up to half a pixel elsewhere.
        const float inv = 1.f / scale;
        // For region {25, 10, 50, 20} this rasterises 50 x 30 pixels from the picture's top; the
        // first 10 rows are cut off after loading.
        fitW = region.w;
        fitH = region.y + region.h;
        text = SvgDocument::Parse(std::move(text))
                   ->Cropped({static_cast<float>(region.x) * inv, 0.f, static_cast<float>(fitW) * inv,
                              static_cast<float>(fitH) * inv});
    }
    // The stream reads straight from `text`, which must stay alive and unchanged until loading
    // ends. The loader does not close the stream, so that is done here.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // Fits the picture inside fitW x fitH, keeping its aspect ratio.
    SurfacePtr loaded{rw ? IMG_LoadSizedSVG_RW(rw, fitW, fitH) : nullptr, &SDL_FreeSurface};
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        report(std::string("cannot rasterise: ") + SDL_GetError());
        return nullptr;
    }
    // A part keeps its rows alone (rounding up may also have added a sliver of a column past it); the
    // conversion copies only those.
    SurfacePtr view{nullptr, &SDL_FreeSurface};
    if (part) {
        // The loaded surface may be shorter than asked for: with region.y 10 and h 20, a height of
        // 29 leaves 19 rows. The view borrows the pixels of `loaded`, which must outlive it.
        const int rows = std::min(loaded->h - region.y, region.h);
        if (rows > 0)
            view.reset(SDL_CreateRGBSurfaceWithFormatFrom(
                static_cast<uint8_t*>(loaded->pixels) + region.y * loaded->pitch,
                std::min(loaded->w, region.w), rows, loaded->format->BitsPerPixel, loaded->pitch,
                loaded->format->format));
        if (!view) {
            report(std::string("cannot crop: ") + SDL_GetError());
            return nullptr;
        }
    }
    // The conversion gives the pixels their own storage and the 32-bit layout that MakeSilhouette
    // and MakeGrayscale depend on, so the variants are applied after it.
    SurfacePtr argb{SDL_ConvertSurfaceFormat(part ? view.get() : loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                    &SDL_FreeSurface};
    if (!argb) {
        report(std::string("cannot convert: ") + SDL_GetError());
        return nullptr;
    }
    if (variant == Variant::Silhouette) MakeSilhouette(*argb);
    if (variant == Variant::Grayscale) MakeGrayscale(*argb);
    auto texture = _renderer.CreateTexture(*argb);
    if (!texture) report("cannot upload the texture");
    return texture;
}

SpriteCache::Raster SpriteCache::Use(Entry& entry) {
    entry.lastFrame = frame();
    // Finer than the frame stamp: it orders rasters last used within the same frame, so
    // FreeOverCap has a single oldest one.
    entry.lastUse = ++_uses;
    return {entry.texture, entry.region, entry.whole};
}

int64_t SpriteCache::frame() const { return _renderer.framesPresented(); }

void SpriteCache::SetByteCap(size_t bytes) {
    _byteCap = bytes;
    FreeOverCap();
}

size_t SpriteCache::size() const {
    size_t count = 0;
    for (const auto& [key, entries] : _entries) count += entries.size();
    return count;
}

void SpriteCache::Clear() {
    // Textures still held by callers live on through their shared pointers. Names already reported
    // stay recorded, so a broken sprite is not logged again.
    _entries.clear();
    _pending.clear();
    _bytes = 0;
}

void SpriteCache::FreeUnused() {
    const int64_t now = frame();
    if (now - _sweptFrame < kSweepFrames) return;
    _sweptFrame = now;
    for (auto& [key, entries] : _entries) {
        std::erase_if(entries, [&](const Entry& entry) {
            // A raster last used at frame 100 is kept through 700 and goes at the first sweep from
            // 701 on.
            if (entry.lastFrame + kUnusedFramesToFree >= now) return false;
            _bytes -= entry.bytes;
            return true;
        });
    }
    std::erase_if(_entries, [](const auto& item) { return item.second.empty(); });
    // A request with a gap would restart its count in Settled anyway, so dropping it loses
    // nothing.
    std::erase_if(_pending, [now](const auto& item) { return item.second.lastFrame + 1 < now; });
}

void SpriteCache::FreeOverCap() {
    const int64_t now = frame();
    while (_bytes > _byteCap) {
        std::vector<Entry>* oldestIn = nullptr;
        size_t oldest = 0;
        for (auto& [key, entries] : _entries) {
            for (size_t i = 0; i < entries.size(); ++i) {
                const Entry& entry = entries[i];
                // Failed entries hold no bytes, so freeing them would not bring the total down.
                // Each pass thus either lowers `_bytes` or returns, which ends the loop.
                if (entry.lastFrame == now || entry.bytes == 0) continue;
                if (!oldestIn || entry.lastUse < (*oldestIn)[oldest].lastUse) {
                    oldestIn = &entries;
                    oldest = i;
                }
            }
        }
        // What is left was drawn in this frame: the frame needs it whatever the cap.
        if (!oldestIn) return;
        _bytes -= (*oldestIn)[oldest].bytes;
        // This may leave an empty vector under its key; the next FreeUnused sweep removes it.
        oldestIn->erase(oldestIn->begin() + static_cast<std::ptrdiff_t>(oldest));
    }
}

}  // namespace gf
