// SPDX-License-Identifier: MIT
#include "engine/render/SpriteCache.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gf {
namespace {

constexpr double kBucketRatio = 1.04;

// Sizes 4 % apart from 16 to 4096 pixels (a background covers a tall phone screen).
const std::vector<int>& Buckets() {
    static const std::vector<int> buckets = [] {
        std::vector<int> sizes;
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
            const uint32_t luma =
                (((p >> 16) & 0xFFu) * 77u + ((p >> 8) & 0xFFu) * 150u + (p & 0xFFu) * 29u) >> 8;
            row[x] = (p & 0xFF000000u) | (luma << 16) | (luma << 8) | luma;
        }
    }
    SDL_UnlockSurface(&argb);
}

}  // namespace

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
    const float up = static_cast<float>(*above) / pixelSize;
    const float down = pixelSize / static_cast<float>(*(above - 1));
    return up <= down ? *above : *(above - 1);
}

const std::shared_ptr<Texture>& SpriteCache::Get(std::string_view name, float pixelSize, Variant variant) {
    static const std::shared_ptr<Texture> kNone;
    if (name.empty() || !(pixelSize > 0.f)) return kNone;
    const int bucket = Bucket(pixelSize);
    const auto found = _textures.find(std::tuple<std::string_view, int, Variant>(name, bucket, variant));
    if (found != _textures.end()) return found->second;
    auto texture = Rasterise(name, bucket, variant);
    return _textures.emplace(Key(std::string(name), bucket, variant), std::move(texture)).first->second;
}

size_t SpriteCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, texture] : _textures) {
        if (texture)
            total += static_cast<size_t>(texture->size().x) * static_cast<size_t>(texture->size().y) * 4;
    }
    return total;
}

std::shared_ptr<Texture> SpriteCache::Rasterise(std::string_view name, int bucket, Variant variant) {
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // Fits the picture inside bucket x bucket, keeping its aspect ratio.
    SurfacePtr loaded{rw ? IMG_LoadSizedSVG_RW(rw, bucket, bucket) : nullptr, &SDL_FreeSurface};
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        report(std::string("cannot rasterise: ") + SDL_GetError());
        return nullptr;
    }
    SurfacePtr argb{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface};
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

}  // namespace gf
