// SPDX-License-Identifier: MIT
#include "engine/render/TextCache.h"

#include "engine/log/Log.h"
#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace gf {
// Turns strings into textures once and returns the same texture on later calls. Get stamps an
// entry with the current frame, EndFrame advances that frame and sweeps out stale entries, and
// FreeOverCap removes the oldest ones after an insertion or a change of cap. Entries of the
// current frame are not evicted, so a pointer from Get stays good until EndFrame. Code that adds
// or erases an entry must also adjust _bytes and destroy the texture.
TextCache::TextCache(SDL_Renderer* renderer, std::shared_ptr<Font> font)
    : _renderer(renderer), _font(std::move(font)) {}

// SDL_DestroyRenderer frees its textures too, so the cache has to be destroyed before the
// renderer.
TextCache::~TextCache() {
    for (auto& [size, entries] : _bySize) {
        for (auto& [text, entry] : entries) SDL_DestroyTexture(entry.texture);
    }
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize) {
    TTF_Font* font = _font && !text.empty() ? _font->At(pixelSize) : nullptr;
    if (!font) return nullptr;
    SizeCache& entries = _bySize[pixelSize];
    if (auto it = entries.find(text); it != entries.end()) {
        it->second.lastUsedFrame = _frame;
        return &it->second;
    }
    // SDL_ttf wants a null-terminated string, which the view does not promise.
    const std::string key(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error(fmt::format("cannot render text \"{}\": {}", key, TTF_GetError()));
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    const Vector2Int size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the next call with this text tries again.
    if (!texture) {
        Log::Error(fmt::format("cannot upload text \"{}\": {}", key, SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto [it, inserted] = entries.emplace(key, Entry{texture, size, _frame});
    _bytes += BytesOf(it->second);
    // The new entry carries the current frame, so it survives this call and the iterator stays
    // valid even if it alone exceeds the cap.
    FreeOverCap();
    return &it->second;
}

Vector2Int TextCache::Measure(std::string_view text, int pixelSize) {
    TTF_Font* font = _font && !text.empty() ? _font->At(pixelSize) : nullptr;
    if (!font) return {};
    // Reuses a cached size without stamping the entry, so measuring alone does not keep a texture
    // alive.
    if (auto bySize = _bySize.find(pixelSize); bySize != _bySize.end()) {
        if (auto it = bySize->second.find(text); it != bySize->second.end()) return it->second.size;
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {};
    return {w, h};
}

void TextCache::EndFrame() {
    _frame++;
    // With sweeps on multiples of 60, an entry last used in frame 10 is 290 frames old at 300 and
    // stays, then goes at 360.
    if (_frame % 60 != 0) return;  // a sweep now and then is enough
    for (auto& [pixelSize, entries] : _bySize) {
        std::erase_if(entries, [this](const auto& item) {
            if (_frame - item.second.lastUsedFrame <= kUnusedFramesToEvict) return false;
            _bytes -= BytesOf(item.second);
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
    }
    // Size tables emptied by this sweep or by FreeOverCap are dropped here.
    std::erase_if(_bySize, [](const auto& item) { return item.second.empty(); });
}

size_t TextCache::size() const {
    size_t count = 0;
    for (const auto& [pixelSize, entries] : _bySize) count += entries.size();
    return count;
}

size_t TextCache::BytesOf(const Entry& entry) {
    // A 100 by 20 texture counts as 8000 bytes.
    return static_cast<size_t>(entry.size.x) * static_cast<size_t>(entry.size.y) * 4;
}

void TextCache::SetByteCap(size_t bytes) {
    _byteCap = bytes;
    FreeOverCap();
}

void TextCache::FreeOverCap() {
    // Each round scans all entries for the oldest one and removes it. The total may stay over the
    // cap when the rest was used in this frame.
    while (_bytes > _byteCap) {
        SizeCache* oldestIn = nullptr;
        SizeCache::iterator oldest;
        for (auto& [pixelSize, entries] : _bySize) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->second.lastUsedFrame == _frame) continue;
                if (!oldestIn || it->second.lastUsedFrame < oldest->second.lastUsedFrame) {
                    oldestIn = &entries;
                    oldest = it;
                }
            }
        }
        // What is left is drawn in this frame.
        if (!oldestIn) return;
        _bytes -= BytesOf(oldest->second);
        SDL_DestroyTexture(oldest->second.texture);
        oldestIn->erase(oldest);
    }
}

}  // namespace gf
