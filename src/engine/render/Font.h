// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gf {

// A TrueType font read from the built-in resources (SDL_RWops, so an APK's assets work the same),
// set to one pixel size at a time. Shared by the text caches and the UI's glyph atlases.
class Font {
public:
    // The game's font, shipped under assets/fonts/.
    static constexpr std::string_view kDefault = "fonts/Comfortaa-Bold.ttf";

    // Null (and logged once per path) when the resource is missing or not a font.
    static std::shared_ptr<Font> Load(std::string_view resourcePath);
    // The default font, loaded once and kept for the run; null when it cannot be read.
    static const std::shared_ptr<Font>& Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font set to `pixelSize`; null for sizes <= 0 or when SDL_ttf refuses the size.
    TTF_Font* At(int pixelSize);
    const std::string& path() const { return _path; }

private:
    Font(std::string path, std::vector<uint8_t> bytes, TTF_Font* font);

    std::string _path;
    std::vector<uint8_t> _bytes;  // SDL_ttf reads the face from this memory for as long as it is open
    TTF_Font* _font;
    int _pixelSize;
};

}  // namespace gf
