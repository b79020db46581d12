// SPDX-License-Identifier: MIT
#include "Subprocess.h"
#include "support/Pixels.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace gf::test {
namespace {

const std::string kTool = GLEAMFALL_TOOL_BINARY;
// No display reachable: the screenshot must be drawn without one.
const Subprocess::Environment kNoDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
// On level 1's fixed board this swap lines up three hearts in the second row from the top.
const std::string kMatchingMove = "6,8,right";

class ScreenshotToolTest : public ::testing::Test {
protected:
    void SetUp() override { _dir = MakeTempDir(); }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Runs `gleamfall-tool screenshot` with `args` writing `name` in the test's directory.
    SurfacePtr Shoot(const std::string& name, const std::vector<std::string>& args) {
        const std::string png = _dir + "/" + name;
        std::vector<std::string> argv{kTool, "screenshot", "-o", png};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProcessResult run = RunProcess(argv, kNoDisplay);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        SurfacePtr shot = ToArgb(IMG_Load(png.c_str()));
        EXPECT_TRUE(shot) << name << ": " << IMG_GetError();
        return shot;
    }

    std::string _dir;
};

// Pixels of the rectangle that differ between two shots of one size.
int DifferingPixels(const SDL_Surface& a, const SDL_Surface& b, int left, int top, int right, int bottom) {
    int differing = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) differing += PixelAt(a, x, y).DistanceTo(PixelAt(b, x, y)) > 24;
    }
    return differing;
}

TEST_F(ScreenshotToolTest, WritesAPngOfTheAskedSizeWithTheBoardInTheMiddle) {
    struct Case {
        std::vector<std::string> size;
        int width, height;
    };
    const Case cases[] = {
        {{}, 1080, 1920},
        {{"--size", "360x640"}, 360, 640},
        {{"--size", "300x750"}, 300, 750},  // taller than the default aspect: the camera fit widens
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--level", "1", "--seed", "3"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        SurfacePtr shot = Shoot("size.png", args);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->w, c.width);
        ASSERT_EQ(shot->h, c.height);
        // The middle third of the picture is the board: many colours, many of them vivid.
        std::set<uint32_t> colours;
        int vivid = 0, sampled = 0;
        for (int y = c.height / 3; y < 2 * c.height / 3; y += 2) {
            for (int x = c.width / 8; x < 7 * c.width / 8; x += 2) {
                const Rgba p = PixelAt(*shot, x, y);
                colours.insert(uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b);
                vivid += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 120;
                ++sampled;
            }
        }
        EXPECT_GT(colours.size(), 200u) << c.width << "x" << c.height;
        EXPECT_GT(vivid, sampled / 5) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenshotToolTest, RepeatsForTheSameArgumentsAndShowsAMoveOnTheBoard) {
    const std::vector<std::string> base{"--level", "1", "--seed", "3", "--size", "270x480"};
    std::vector<std::string> moved = base;
    moved.insert(moved.end(), {"--after-moves", kMatchingMove});
    SurfacePtr first = Shoot("first.png", base);
    SurfacePtr again = Shoot("again.png", base);
    SurfacePtr after = Shoot("moved.png", moved);
    ASSERT_TRUE(first && again && after);

    // The board's area on a 270x480 output; the top bar's counters change too but are left out.
    const int left = 20, top = 120, right = 250, bottom = 410;
    EXPECT_EQ(DifferingPixels(*first, *again, 0, 0, 270, 480), 0) << "the same run gives the same picture";
    // A cell is about 28 pixels square here; the swap, the cleared hearts and the pieces falling in
    // change several of them.
    EXPECT_GT(DifferingPixels(*first, *after, left, top, right, bottom), 3 * 28 * 28);
}

TEST_F(ScreenshotToolTest, LangChangesTheBarsTextsAndNothingElse) {
    const std::vector<std::string> base{"--level", "1", "--seed", "3", "--size", "270x480"};
    std::vector<std::string> french = base;
    french.insert(french.end(), {"--lang", "fr"});
    std::vector<std::string> english = base;
    english.insert(english.end(), {"--lang", "en"});
    SurfacePtr unset = Shoot("unset.png", base);
    SurfacePtr en = Shoot("en.png", english);
    SurfacePtr fr = Shoot("fr.png", french);
    ASSERT_TRUE(unset && en && fr);
    const int bar = 41;  // the top bar's height on a 480 pixel tall output
    EXPECT_EQ(DifferingPixels(*unset, *en, 0, 0, 270, 480), 0) << "English unless asked";
    EXPECT_GT(DifferingPixels(*en, *fr, 0, 0, 270, bar), 50) << "\"Niveau 1\" and \"coups\" in the bar";
    EXPECT_EQ(DifferingPixels(*en, *fr, 0, bar, 270, 480), 0);
}

// The menu of a first launch: the game's name in its gold over the dusk, the green play button below the
// middle, and nothing of a level.
TEST_F(ScreenshotToolTest, SceneMenuDrawsTheMenuAFirstLaunchShows) {
    const SurfacePtr menu = Shoot("menu.png", {"--scene", "menu", "--size", "540x960"});
    const SurfacePtr game = Shoot("game.png", {"--level", "1", "--size", "540x960"});
    ASSERT_TRUE(menu && game);
    ASSERT_EQ(menu->w, 540);
    ASSERT_EQ(menu->h, 960);
    auto count = [&](int top, int bottom, bool (*match)(Rgba)) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 540; ++x) n += match(PixelAt(*menu, x, y));
        }
        return n;
    };
    EXPECT_GT(count(150, 300, [](Rgba p) { return p.r > 230 && p.g > 190 && p.g < 240 && p.b < 170; }), 2000)
        << "the gold title";
    EXPECT_GT(count(540, 660, [](Rgba p) { return p.g > p.r + 60 && p.g > p.b + 60; }), 15000)
        << "the play button";
    EXPECT_GT(DifferingPixels(*menu, *game, 0, 0, 540, 960), 540 * 960 / 2) << "not the level";
}

// The menu with its level card open: the card's red ribbon over where the title was.
TEST_F(ScreenshotToolTest, SceneLevelPanelDrawsTheMenuWithItsCardOpen) {
    const SurfacePtr menu = Shoot("menu.png", {"--scene", "menu", "--size", "540x960"});
    const SurfacePtr card = Shoot("card.png", {"--scene", "level-panel", "--size", "540x960"});
    ASSERT_TRUE(menu && card);
    int ribbon = 0;
    for (int y = 130; y < 210; ++y) {
        for (int x = 100; x < 440; ++x) {
            const Rgba p = PixelAt(*card, x, y);
            ribbon += p.r > 180 && p.g < 90 && p.b < 110;
        }
    }
    EXPECT_GT(ribbon, 5000) << "the card's ribbon";
    EXPECT_GT(DifferingPixels(*menu, *card, 0, 120, 540, 300), 540 * 180 / 2) << "the card over the title";
}

TEST_F(ScreenshotToolTest, BadArgumentsAndUnwritableOutputsFailWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string mentions;
    };
    const std::string png = _dir + "/out.png";
    const Case cases[] = {
        {{"-o", png}, 2, "--level"},
        {{"--scene", "lobby", "-o", png}, 2, "--scene"},
        {{"--scene", "menu", "--level", "1", "-o", png}, 2, "--level"},
        {{"--scene", "menu", "--after-moves", "1,2,up", "-o", png}, 2, "--after-moves"},
        {{"--scene", "level-panel", "--level", "2", "-o", png}, 2, "--level"},
        {{"--level", "1"}, 2, "--output"},
        {{"--level", "0", "-o", png}, 2, "--level"},
        {{"--level", "9999", "-o", png}, 1, "9999"},
        {{"--level", "1", "-o", png, "--size", "540"}, 1, "--size"},
        {{"--level", "1", "-o", png, "--size", "0x960"}, 1, "--size"},
        {{"--level", "1", "-o", png, "--after-moves", "1,2"}, 1, "X,Y,DIR"},
        {{"--level", "1", "-o", png, "--after-moves", "x,2,up"}, 1, "x,2,up"},
        {{"--level", "1", "-o", png, "--after-moves", "1,2,sideways"}, 1, "sideways"},
        {{"--level", "1", "-o", png, "--after-moves", "8,0,up"}, 1, "outside"},
        {{"--level", "1", "-o", _dir + "/missing/out.png"}, 1, "cannot write"},
        {{"--level", "1", "-o", _dir}, 1, "cannot write"},
        {{"--level", "1", "-o", png, "--lang", "xx"}, 2, "--lang"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{kTool, "screenshot"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProcessResult run = RunProcess(argv, kNoDisplay);
        const std::string label = c.args.back();
        EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << label << ": " << run.err;
        if (c.exitCode == 1 && c.mentions != "cannot write") {
            EXPECT_EQ(run.err.rfind("screenshot: ", 0), 0u) << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(png)) << label << " left a picture behind";
    }
}

}  // namespace
}  // namespace gf::test
