// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace gf {

class Renderer;

// Rasterises SVG sprites (assets/sprites/<name>.svg) into textures of one renderer, once per name,
// pixel bucket and variant. Sizes are rounded up to a few buckets so that resizing the window
// does not rasterise every frame. A missing or broken sprite is logged once and gives null.
class SpriteCache {
public:
    // The plain picture, a white silhouette of it (outlines), or its grey tones (locked icons).
    enum class Variant { Normal, Silhouette, Grayscale };

    explicit SpriteCache(Renderer& renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The cache of the live scene renderer, or null.
    static SpriteCache* Current() { return _current; }

    // A texture whose larger side is at least `pixelSize` (up to the largest bucket).
    const std::shared_ptr<Texture>& Get(std::string_view name, float pixelSize,
                                        Variant variant = Variant::Normal);
    // The bucket a wanted size rounds up to.
    static int Bucket(float pixelSize);
    // Buckets are 4 % apart: a raster within half a step (and a rounded pixel) of the wanted size
    // stands in for it.
    static constexpr float kSnapTolerance = 0.026f;

    Renderer& renderer() const { return _renderer; }
    // How many rasterisations ran (a failed one counts too).
    int rasterisations() const { return _rasterisations; }
    size_t size() const { return _textures.size(); }
    // Pixel bytes of the textures held (4 a pixel).
    size_t bytes() const;
    void Clear() { _textures.clear(); }

private:
    using Key = std::tuple<std::string, int, Variant>;
    struct KeyLess {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a < b; }
        bool operator()(const std::tuple<std::string_view, int, Variant>& a, const Key& b) const {
            return a <
                   std::tuple<std::string_view, int, Variant>(std::get<0>(b), std::get<1>(b), std::get<2>(b));
        }
        bool operator()(const Key& a, const std::tuple<std::string_view, int, Variant>& b) const {
            return std::tuple<std::string_view, int, Variant>(std::get<0>(a), std::get<1>(a),
                                                              std::get<2>(a)) < b;
        }
    };

    std::shared_ptr<Texture> Rasterise(std::string_view name, int bucket, Variant variant);

    static inline SpriteCache* _current = nullptr;
    SpriteCache* _previous = nullptr;
    Renderer& _renderer;
    std::map<Key, std::shared_ptr<Texture>, KeyLess> _textures;
    std::set<std::string, std::less<>> _reportedMissing;
    int _rasterisations = 0;
};

}  // namespace gf
