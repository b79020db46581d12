// SPDX-License-Identifier: MIT
#include "engine/render/Font.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace gf {
namespace {
// Opens a font from resource bytes and switches the one open handle between pixel sizes on
// request. Load pairs a TTF_Init with the TTF_Quit in the destructor and hands the bytes to the
// Font, so the handle, its memory and the library count end together.
constexpr int kOpenSize = 32;
}

std::shared_ptr<Font> Font::Load(std::string_view resourcePath) {
    auto bytes = Resources::LoadBytes(resourcePath);
    if (!bytes || bytes->empty()) {
        Log::Error(fmt::format("text is off: no font resource {}", resourcePath));
        return nullptr;
    }
    // SDL_ttf counts its initialisations; every Font quits once again.
    if (TTF_Init() != 0) {
        Log::Error(fmt::format("text is off: TTF_Init failed: {}", TTF_GetError()));
        return nullptr;
    }
    // The stream only points into the vector's buffer. Moving the vector into the Font below keeps
    // that buffer at the same address, so the open font stays valid.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The argument 1 makes SDL_ttf close the stream, also when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, kOpenSize) : nullptr;
    if (!font) {
        Log::Error(fmt::format("text is off: cannot open font {}: {}", resourcePath, TTF_GetError()));
        TTF_Quit();
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::string(resourcePath), std::move(*bytes), font));
}

const std::shared_ptr<Font>& Font::Default() {
    // A failed load is kept as null too, so it is not tried again.
    static const std::shared_ptr<Font> font = Load(kDefault);
    return font;
}

Font::Font(std::string path, std::vector<uint8_t> bytes, TTF_Font* font)
    : _path(std::move(path)), _bytes(std::move(bytes)), _font(font), _pixelSize(kOpenSize) {}

Font::~Font() {
    // The face closes before the library quits, and before _bytes is freed after this body.
    TTF_CloseFont(_font);
    TTF_Quit();
}

// All callers share one handle, so a size holds only until the next call with another one.
TTF_Font* Font::At(int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    if (pixelSize != _pixelSize) {
        if (TTF_SetFontSize(_font, pixelSize) != 0) return nullptr;
        _pixelSize = pixelSize;
    }
    return _font;
}

}  // namespace gf
