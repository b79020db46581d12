// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace gf {

class Renderer;

// Rasterises SVG sprites (assets/sprites/<name>.svg) into textures of one renderer, once per name,
// pixel bucket, variant and shown part. Sizes are rounded to buckets so that resizing the window does
// not rasterise every frame, and a size on the move (a scale tween) borrows the nearest raster until it
// rests. Rasters not drawn for a while are freed, and the least recently drawn ones go when the cache
// holds more than its cap. A missing or broken sprite is logged once and gives null.
class SpriteCache {
public:
    // The plain picture, a white silhouette of it (outlines), or its grey tones (locked icons).
    enum class Variant { Normal, Silhouette, Grayscale };

    // A texture holding `region` of the raster of the whole picture, which is `whole` pixels large.
    struct Raster {
        std::shared_ptr<Texture> texture;
        RectInt region;
        Vector2Int whole;
        explicit operator bool() const { return texture != nullptr; }
    };

    explicit SpriteCache(Renderer& renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The cache of the live scene renderer, or null.
    static SpriteCache* Current() { return _current; }

    // A texture of the whole picture whose larger side is at least `pixelSize` (up to the largest
    // bucket), or a stand-in near that size while that size has not stayed kSettleFrames frames.
    std::shared_ptr<Texture> Get(std::string_view name, float pixelSize, Variant variant = Variant::Normal);
    // Like Get, holding only what covers `part` of the picture (fractions 0..1 of its width and height,
    // y down), rounded out to whole pixels; a raster already covering it serves.
    Raster GetPart(std::string_view name, float pixelSize, const RectF& part,
                   Variant variant = Variant::Normal);
    // The bucket a wanted size rounds up to.
    static int Bucket(float pixelSize);
    // Buckets are 4 % apart: a raster within half a step (and a rounded pixel) of the wanted size
    // stands in for it.
    static constexpr float kSnapTolerance = 0.026f;
    // A raster up to a quarter smaller or twice as large as the wanted size is drawn scaled in its
    // place until the wanted size has been asked for kSettleFrames drawn frames in a row (larger ones
    // serve further: a pop shrinking to nothing keeps its first raster).
    static constexpr float kStandInSmaller = 0.25f;
    static constexpr float kStandInLarger = 2.f;
    static constexpr int kSettleFrames = 12;
    // Rasters not drawn in this many presented frames are freed.
    static constexpr int kUnusedFramesToFree = 600;
    static constexpr size_t kDefaultByteCap = size_t{48} << 20;

    // Over the cap, the least recently drawn rasters are freed, never one drawn in the current frame.
    void SetByteCap(size_t bytes);
    // Off: every raster holds the whole picture (a picture test compares both).
    bool rasteriseShownPartOnly = true;

    Renderer& renderer() const { return _renderer; }
    // How many rasterisations ran (a failed one counts too).
    int rasterisations() const { return _rasterisations; }
    size_t size() const;
    // Pixel bytes of the textures held (4 a pixel).
    size_t bytes() const { return _bytes; }
    // A raster stood in for another size in the last drawn frame: drawing on lets that size settle.
    bool settling() const;
    // How many times a raster stood in for another size: a drawable that got one must be drawn again
    // while its size settles, or it keeps the stand-in's pixels.
    uint64_t standInsServed() const { return _standInsServed; }
    void Clear();

private:
    struct Entry {
        int bucket = 0;
        RectInt region;
        Vector2Int whole;
        std::shared_ptr<Texture> texture;
        size_t bytes = 0;
        int64_t lastFrame = 0;
        uint64_t lastUse = 0;
    };
    // A size asked for while another raster stands in.
    struct Pending {
        int64_t firstFrame = 0;
        int64_t lastFrame = 0;
    };
    using Key = std::pair<std::string, Variant>;
    struct KeyLess {
        using is_transparent = void;
        using View = std::pair<std::string_view, Variant>;
        static View Of(const Key& k) { return {k.first, k.second}; }
        static View Of(const View& v) { return v; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return Of(a) < Of(b);
        }
    };
    using PendingKey = std::tuple<std::string, Variant, int>;
    // The picture's size at scale 1, and whether it can be rasterised in parts.
    struct Shape {
        Vector2 size;
        bool croppable = false;
    };

    const std::optional<Shape>& ShapeOf(std::string_view name);
    // The raster of `bucket` covering `part`, or with `standIn` the nearest one that may stand in for it.
    static Entry* Find(std::vector<Entry>& entries, int bucket, const RectF& part, bool standIn);
    Entry& Add(std::vector<Entry>& entries, std::string_view name, int bucket, const RectF& part,
               Variant variant);
    bool Settled(std::string_view name, Variant variant, int bucket);
    // The entry's region of the picture at its bucket; `scale` turns the picture's size into pixels.
    std::shared_ptr<Texture> Rasterise(std::string_view name, const Entry& entry, float scale,
                                       Variant variant);
    Raster Use(Entry& entry);
    int64_t frame() const;
    void FreeUnused();
    void FreeOverCap();

    static inline SpriteCache* _current = nullptr;
    SpriteCache* _previous = nullptr;
    Renderer& _renderer;
    std::map<Key, std::vector<Entry>, KeyLess> _entries;
    std::map<std::string, std::optional<Shape>, std::less<>> _shapes;
    std::map<PendingKey, Pending> _pending;
    std::set<std::string, std::less<>> _reportedMissing;
    size_t _byteCap = kDefaultByteCap;
    size_t _bytes = 0;
    uint64_t _uses = 0;
    uint64_t _standInsServed = 0;
    int64_t _sweptFrame = 0;
    int _rasterisations = 0;
};

}  // namespace gf
