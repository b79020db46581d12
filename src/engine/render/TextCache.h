// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace gf {

class Font;

// White text textures of one font on one SDL renderer, one per string and pixel size.
// Entries unused for a while are dropped, so changing text (scores, timers) does not pile up, and over
// the byte cap the least recently drawn ones go.
class TextCache {
public:
    // Frames an entry may go unused before EndFrame() drops it.
    static constexpr int64_t kUnusedFramesToEvict = 300;
    static constexpr size_t kDefaultByteCap = size_t{4} << 20;

    struct Entry {
        SDL_Texture* texture = nullptr;
        Vector2Int size;
        int64_t lastUsedFrame = 0;
    };

    // A null font draws and measures nothing.
    TextCache(SDL_Renderer* renderer, std::shared_ptr<Font> font);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text` at `pixelSize`, made on first use; null when there is no font or text.
    const Entry* Get(std::string_view text, int pixelSize);
    Vector2Int Measure(std::string_view text, int pixelSize);
    void EndFrame();
    size_t size() const;
    // Pixel bytes of the textures held (4 a pixel).
    size_t bytes() const { return _bytes; }
    // Over the cap, entries not drawn in this frame go, the least recently drawn first.
    void SetByteCap(size_t bytes);
    bool hasFont() const { return _font != nullptr; }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using SizeCache = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;

    static size_t BytesOf(const Entry& entry);
    void FreeOverCap();

    SDL_Renderer* _renderer;
    std::shared_ptr<Font> _font;
    int64_t _frame = 0;
    std::unordered_map<int, SizeCache> _bySize;
    size_t _bytes = 0;
    size_t _byteCap = kDefaultByteCap;
};

}  // namespace gf
