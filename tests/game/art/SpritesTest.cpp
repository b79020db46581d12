// SPDX-License-Identifier: MIT
#include "support/Pixels.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace gf {
namespace {

namespace fs = std::filesystem;
using test::PixelAt;
using test::SurfacePtr;

// Checks the SVG art on disk, both as markup and as the pixels SDL_image makes of it. One group of
// tests starts from the table of expected names, the other from a recursive scan of the sprites
// folder, so an unlisted file still has to meet the general rules. The pixel tests rasterise at a
// small size, turn the alpha channel into a row-major mask and judge coverage, bounds or
// silhouette from it. The last test judges nothing by eye itself: on request it lays the sprites
// out on one sheet.
constexpr int kTestSize = 48;
// Anti-aliased edges and drop shadows are partly transparent: "visible" counts faint pixels,
// a silhouette only the solid body (the shadow ellipse stays below this).
constexpr uint8_t kVisibleAlpha = 16;
constexpr uint8_t kSolidAlpha = 128;

// The silhouette test loads its masks in this order, so an index into the masks is also an index
// into these names.
const std::array<const char*, 5> kColourItems = {"red", "green", "blue", "yellow", "purple"};

// The name is a path below the sprites folder and may hold a slash, as in "ui/panels"; sprite
// names leave out the .svg extension.
struct Folder {
    const char* name;
    std::vector<const char*> sprites;
    bool isIcon;  // square 128 x 128 art that sits on a board cell or a button
};

// The table is built on the first call and returned by reference. IsIconFolder takes begin() and
// end() from two separate calls, which works only because both refer to the same vector.
const std::vector<Folder>& Folders() {
    static const std::vector<Folder> folders = {
        {"items",
         {"red", "green", "blue", "yellow", "purple", "coin", "crate", "stone", "egg", "gold_bird",
          "stone_cover", "light_grass", "dark_grass", "mail_box", "letter", "acorn", "event_crystal"},
         true},
        {"boosters", {"tnt", "rocket_horizontal", "rocket_vertical", "light_ball", "missile"}, true},
        {"powerups", {"hammer", "bow", "cannon", "jester_hat"}, true},
        {"boards", {"tile_light", "tile_dark", "board_frame"}, false},
        {"backgrounds", {"meadow", "lagoon", "dusk"}, false},
        {"ui", {"coin", "heart", "star", "plus_badge", "bar_back", "play_button", "panel", "toast"}, false},
        {"ui/panels", {"button_orange", "button_red", "ribbon", "close", "double"}, false},
        {"ui/hud",
         {"top_bar", "bottom_bar", "plate", "gear", "music", "sound", "exit", "off", "check"},
         false},
        {"effects",
         {"burst_red", "burst_green", "burst_blue", "burst_yellow", "burst_purple", "spark", "ray", "star",
          "hint_border_0", "hint_border_1", "hint_border_2", "hint_border_3", "splinter", "chip", "blade",
          "shell", "feather"},
         false},
    };
    return folders;
}

// Without the environment variable the path is relative, so the tests must then run from the
// directory that holds "assets".
fs::path SpritesDir() {
    const char* assets = std::getenv("GLEAMFALL_ASSETS_DIR");
    return fs::path(assets != nullptr ? assets : "assets") / "sprites";
}

fs::path SpritePath(const std::string& folder, const std::string& name) {
    return SpritesDir() / folder / (name + ".svg");
}

// A missing folder gives an empty list instead of the exception the iterator would throw. The
// result is sorted because directory order is unspecified, which keeps failure output in the same
// order from run to run.
std::vector<fs::path> AllSvgFiles() {
    std::vector<fs::path> files;
    if (!fs::is_directory(SpritesDir())) return files;
    for (const auto& entry : fs::recursive_directory_iterator(SpritesDir())) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Compares just the last directory of the path: "items/red.svg" gives "items" and matches, while
// "ui/hud/gear.svg" gives "hud" and does not. An icon folder therefore needs a name without a
// slash in the table.
bool IsIconFolder(const fs::path& file) {
    const std::string folder = file.parent_path().filename().string();
    return std::any_of(Folders().begin(), Folders().end(),
                       [&](const Folder& f) { return f.isIcon && folder == f.name; });
}

// Binary mode keeps line endings untouched, so the string length is the file's size in bytes. A
// file that can't be opened reads as an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rasterised to fit inside width x height, keeping the aspect ratio; null when the file is bad.
SurfacePtr LoadSvg(const fs::path& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) return {nullptr, &SDL_FreeSurface};
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    // The sized SVG loader does not close the stream it is given, so it is closed here whether or
    // not loading succeeded.
    SDL_RWclose(rw);
    return test::ToArgb(surface);
}

// Pixel (x, y) lands at index y * w + x, and an alpha equal to the threshold counts as set. Bounds
// needs the same width to turn an index back into a position.
std::vector<bool> AlphaMask(const SDL_Surface& argb, uint8_t threshold) {
    std::vector<bool> mask(static_cast<size_t>(argb.w) * static_cast<size_t>(argb.h));
    for (int y = 0; y < argb.h; ++y) {
        for (int x = 0; x < argb.w; ++x)
            mask[static_cast<size_t>(y * argb.w + x)] = PixelAt(argb, x, y).a >= threshold;
    }
    return mask;
}

// An empty mask gives 0 rather than a division by zero, so a surface without pixels fails the
// coverage checks.
double Fraction(const std::vector<bool>& mask) {
    return mask.empty() ? 0.0 : static_cast<double>(std::count(mask.begin(), mask.end(), true)) / mask.size();
}

// Bounds of the set pixels as {minX, minY, maxX, maxY}; all -1 when none is set.
std::array<int, 4> Bounds(const std::vector<bool>& mask, int width) {
    std::array<int, 4> b{-1, -1, -1, -1};
    for (size_t i = 0; i < mask.size(); ++i) {
        if (!mask[i]) continue;
        // With width 48, index 100 is x = 4, y = 2.
        const int x = static_cast<int>(i) % width;
        const int y = static_cast<int>(i) / width;
        // A negative b[0] means no pixel has been seen yet, so the first one sets all four bounds;
        // later ones can only widen them.
        b = b[0] < 0 ? std::array<int, 4>{x, y, x, y}
                     : std::array<int, 4>{std::min(b[0], x), std::min(b[1], y), std::max(b[2], x),
                                          std::max(b[3], y)};
    }
    return b;
}

TEST(SpritesTest, EveryNamedSpriteExists) {
    ASSERT_TRUE(fs::is_directory(SpritesDir())) << SpritesDir();
    for (const Folder& folder : Folders()) {
        for (const char* name : folder.sprites) {
            // EXPECT rather than ASSERT, so one run lists all missing sprites.
            EXPECT_TRUE(fs::is_regular_file(SpritePath(folder.name, name))) << folder.name << "/" << name;
        }
    }
}

// The rasteriser silently skips what it does not know, so unsupported markup would just vanish in game.
TEST(SpritesTest, EverySpriteKeepsToTheDrawableSubsetAndStaysSmall) {
    const std::vector<fs::path> files = AllSvgFiles();
    ASSERT_FALSE(files.empty());
    // These are plain substring matches over the whole text, so a token inside an XML comment is
    // rejected too. The element names have no closing bracket so that they match with or without
    // attributes, and "href" also catches "xlink:href".
    const std::array<const char*, 16> forbidden = {
        "<filter",  "<mask",   "<clipPath", "<text",  "<style",  "<image", "<use",       "<symbol",
        "<pattern", "<marker", "<script",   "class=", "filter=", "mask=",  "clip-path=", "href"};
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = ReadText(file);
        EXPECT_LE(text.size(), 8u * 1024u);
        EXPECT_NE(text.find("<svg"), std::string::npos);
        for (const char* token : forbidden) EXPECT_EQ(text.find(token), std::string::npos) << token;
        if (IsIconFolder(file)) {
            EXPECT_NE(text.find("viewBox=\"0 0 128 128\""), std::string::npos);
        }
        // The pixel test for backgrounds relies on this 9:16 shape to fill its 108 x 192 surface
        // exactly.
        if (file.parent_path().filename() == "backgrounds") {
            EXPECT_NE(text.find("viewBox=\"0 0 1080 1920\""), std::string::npos);
        }
    }
}

// The rasteriser reads a unitless gradient coordinate as user space even in bounding-box units, which
// would paint the whole shape in the last stop colour; percentages are read as fractions of the box.
TEST(SpritesTest, BoundingBoxGradientsUsePercentages) {
    // The negated class also matches line breaks, so a tag spread over several lines is found
    // whole. Closing tags don't match because of their slash.
    const std::regex gradientTag(R"(<(linear|radial)Gradient[^>]*>)");
    // The value may hold only digits, dots and minus signs up to the closing quote: x2="1" is
    // caught, x2="100%" is not. The word boundary keeps "r" from matching the tail of a longer
    // attribute name.
    const std::regex unitless(R"(\b(x1|y1|x2|y2|cx|cy|fx|fy|r)="[-0-9.]+")");
    for (const fs::path& file : AllSvgFiles()) {
        SCOPED_TRACE(file.string());
        const std::string text = ReadText(file);
        // The iterator and its matches point into the text, so the string must be a named variable
        // that outlives the loop.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), gradientTag);
             it != std::sregex_iterator(); ++it) {
            const std::string tag = it->str();
            // Bounding-box units are the SVG default, so a gradient that names no units is checked
            // as well; only an explicit user-space one is exempt.
            if (tag.find("userSpaceOnUse") != std::string::npos) continue;
            EXPECT_FALSE(std::regex_search(tag, unitless)) << tag;
        }
    }
}

TEST(SpritesTest, EverySpriteLoadsWithVisiblePixels) {
    const std::vector<fs::path> files = AllSvgFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const SurfacePtr surface = LoadSvg(file, kTestSize, kTestSize);
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        const std::vector<bool> visible = AlphaMask(*surface, kVisibleAlpha);
        EXPECT_GT(Fraction(visible), 0.0);
        // Other art may have any shape, so loading with at least one visible pixel is enough for
        // it.
        if (!IsIconFolder(file)) continue;

        // A square view box fitted into a square must fill it; the margin sums below count on
        // exactly 48 pixels a side.
        ASSERT_EQ(surface->w, kTestSize);
        ASSERT_EQ(surface->h, kTestSize);
        // Of 2304 pixels, 576 to 2188 may be visible: less would be hard to read on a cell, more
        // would be close to a filled square.
        EXPECT_GE(Fraction(visible), 0.25);
        EXPECT_LE(Fraction(visible), 0.95);
        // Centred and filling most of the square: equal side margins, the larger extent 75-100 %.
        const auto [minX, minY, maxX, maxY] = Bounds(visible, surface->w);
        // For a sprite spanning columns 4 to 41, the left margin is 4 and the right one 48 - 1 -
        // 41 = 6, a difference of 2 that passes.
        EXPECT_LE(std::abs(minX - (kTestSize - 1 - maxX)), 4);
        EXPECT_LE(std::abs(minY - (kTestSize - 1 - maxY)), 5);
        // Both bounds are inclusive, hence the + 1: columns 4 to 41 make 38, above the minimum of
        // 36.
        const int extent = std::max(maxX - minX, maxY - minY) + 1;
        EXPECT_GE(extent, kTestSize * 3 / 4);
    }
}

TEST(SpritesTest, BackgroundsArePortraitAndOpaque) {
    for (const char* name : {"meadow", "lagoon", "dusk"}) {
        SCOPED_TRACE(name);
        // A tenth of the art's own size. The loader keeps the aspect ratio, so art of another
        // shape would come out smaller on one side and fail the size checks.
        const SurfacePtr surface = LoadSvg(SpritePath("backgrounds", name), 108, 192);
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        EXPECT_EQ(surface->w, 108);
        EXPECT_EQ(surface->h, 192);
        // With threshold 255 a single slightly transparent pixel lowers the fraction. Comparing
        // with exactly 1.0 works because equal counts divide to exactly 1.
        EXPECT_EQ(Fraction(AlphaMask(*surface, 255)), 1.0);
    }
}

// Colour-blind players tell the five colours apart by shape alone.
TEST(SpritesTest, ColourItemSilhouettesDifferPairwise) {
    std::vector<std::vector<bool>> masks;
    for (const char* name : kColourItems) {
        const SurfacePtr surface = LoadSvg(SpritePath("items", name), kTestSize, kTestSize);
        // Stopping here, rather than skipping the sprite, keeps the masks in step with
        // kColourItems.
        ASSERT_NE(surface, nullptr) << name << ": " << IMG_GetError();
        masks.push_back(AlphaMask(*surface, kSolidAlpha));
    }
    for (size_t a = 0; a < masks.size(); ++a) {
        // Starting at a + 1 compares each pair once, ten in all.
        for (size_t b = a + 1; b < masks.size(); ++b) {
            size_t differing = 0;
            // The masks are compared index by index, which means pixel by pixel only while both
            // have the same size, as square icons do.
            for (size_t i = 0; i < masks[a].size(); ++i) differing += masks[a][i] != masks[b][i] ? 1 : 0;
            // A tenth of 2304 pixels is 230.4, so at least 231 must differ.
            EXPECT_GE(static_cast<double>(differing) / masks[a].size(), 0.10)
                << kColourItems[a] << " vs " << kColourItems[b];
        }
    }
}

// Each colour item and its burst shard must read as its own colour: the channel order of the mean colour.
TEST(SpritesTest, ColourItemsAndBurstsShowTheirHue) {
    struct Case {
        const char* name;
        bool (*matches)(double r, double g, double b);
    };
    // The rules are ratios between channels, so brightness does not matter. Yellow needs both red
    // and green well above blue, and red close to green: sums of 200, 240, 80 pass since 200 >=
    // 192, and just miss the green rule, as 240 is not above 1.2 * 200.
    const std::array<Case, 5> cases = {{
        {"red", [](double r, double g, double b) { return r > 1.5 * g && r > 1.5 * b; }},
        {"green", [](double r, double g, double b) { return g > 1.2 * r && g > 1.2 * b; }},
        {"blue", [](double r, double g, double b) { return b > 1.2 * r && b > g; }},
        {"yellow", [](double r, double g, double b) { return r > 1.5 * b && g > 1.5 * b && r >= 0.8 * g; }},
        {"purple", [](double r, double g, double b) { return r > 1.2 * g && b > 1.2 * g; }},
    }};
    for (const Case& c : cases) {
        for (const fs::path& file :
             {SpritePath("items", c.name), SpritePath("effects", std::string("burst_") + c.name)}) {
            SCOPED_TRACE(file.string());
            const SurfacePtr surface = LoadSvg(file, kTestSize, kTestSize);
            ASSERT_NE(surface, nullptr) << IMG_GetError();
            // Sums serve as well as means, because the pixel count cancels out of each ratio. With
            // no solid pixel all three stay 0, and the strict comparisons then fail the sprite.
            double r = 0, g = 0, b = 0;
            for (int y = 0; y < surface->h; ++y) {
                for (int x = 0; x < surface->w; ++x) {
                    const test::Rgba p = PixelAt(*surface, x, y);
                    // Faint edges and shadows would pull the sum away from the body's own colour.
                    if (p.a < kSolidAlpha) continue;
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            }
            EXPECT_TRUE(c.matches(r, g, b)) << "mean rgb sums " << r << ", " << g << ", " << b;
        }
    }
}

// Not a check: GLEAMFALL_CONTACT_SHEET=out.png writes every sprite as one picture to look at.
// Icons sit on the two board tiles at 96 px, then again at 48 px, the size they are read at; the last
// row shows layered cells.
TEST(SpritesTest, ContactSheet) {
    const char* out = std::getenv("GLEAMFALL_CONTACT_SHEET");
    if (out == nullptr) GTEST_SKIP() << "set GLEAMFALL_CONTACT_SHEET=file.png to write the contact sheet";

    constexpr int kCell = 96;
    // As many columns as the longest folders, items and effects, have sprites; the loop below cuts
    // off anything past this.
    constexpr int kColumns = 17;
    const std::array<int, 2> sizes = {kCell, kCell / 2};
    // Layers as the board stacks them: ground under items, covers and hint frames over them.
    const std::vector<std::vector<std::string>> stacks = {
        {"boards/tile_light", "items/light_grass", "items/red"},
        {"boards/tile_dark", "items/dark_grass", "items/green"},
        {"boards/tile_light", "items/blue", "items/stone_cover"},
        {"boards/tile_dark", "items/yellow", "effects/hint_border_0"},
        {"boards/tile_light", "items/purple", "effects/hint_border_1"},
        {"boards/tile_dark", "items/coin", "effects/hint_border_2"},
        {"boards/tile_light", "boosters/light_ball", "effects/hint_border_3"},
    };
    // One row is reserved for the stacks, and icon folders take two, one for each size. With three
    // icon folders and six others that makes 13 rows, a sheet of 1632 x 1248.
    int rows = 1;
    for (const Folder& folder : Folders()) rows += folder.isIcon ? 2 : 1;
    SurfacePtr sheet{
        SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCell, rows * kCell, 32, SDL_PIXELFORMAT_ARGB8888),
        &SDL_FreeSurface};
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 58, 52, 96));

    // Ordered by size and then by shade, to suit the index s * 2 + i % 2: the fourth icon of a
    // small row (s = 1, i = 3) gets tile 3, the small dark one.
    const std::array<SurfacePtr, 4> tiles = {
        LoadSvg(SpritePath("boards", "tile_light"), kCell, kCell),
        LoadSvg(SpritePath("boards", "tile_dark"), kCell, kCell),
        LoadSvg(SpritePath("boards", "tile_light"), kCell / 2, kCell / 2),
        LoadSvg(SpritePath("boards", "tile_dark"), kCell / 2, kCell / 2)};
    int row = 0;
    for (const Folder& folder : Folders()) {
        for (size_t s = 0; s < (folder.isIcon ? sizes.size() : 1); ++s) {
            const int size = sizes[s];
            for (size_t i = 0; i < folder.sprites.size() && i < kColumns; ++i) {
                // The step between sprites is the full cell even in the small row, so a 48 px icon
                // sits in the top left of its cell.
                SDL_Rect at{static_cast<int>(i) * kCell, row * kCell, size, size};
                const SurfacePtr& tile = tiles[s * 2 + i % 2];
                if (folder.isIcon && tile) SDL_BlitSurface(tile.get(), nullptr, sheet.get(), &at);
                const SurfacePtr sprite = LoadSvg(SpritePath(folder.name, folder.sprites[i]), size, size);
                if (sprite == nullptr) {
                    // Records the failure but goes on, so the sheet still shows the remaining
                    // sprites.
                    ADD_FAILURE() << folder.name << "/" << folder.sprites[i] << ": " << IMG_GetError();
                    continue;
                }
                // Centres narrow art across its cell: a 9:16 background comes out 54 px wide in a
                // 96 px cell and moves right by 21.
                at.x += (size - sprite->w) / 2;
                SDL_BlitSurface(sprite.get(), nullptr, sheet.get(), &at);
            }
            ++row;
        }
    }
    for (size_t i = 0; i < stacks.size(); ++i) {
        // Layers are blitted in list order, each over the one before, so the order in the table
        // decides what covers what.
        for (const std::string& layer : stacks[i]) {
            const SurfacePtr sprite = LoadSvg(SpritesDir() / (layer + ".svg"), kCell, kCell);
            SDL_Rect at{static_cast<int>(i) * kCell, row * kCell, kCell, kCell};
            if (sprite != nullptr) SDL_BlitSurface(sprite.get(), nullptr, sheet.get(), &at);
        }
    }
    ASSERT_EQ(IMG_SavePNG(sheet.get(), out), 0) << IMG_GetError();
}

}  // namespace
}  // namespace gf
