// SPDX-License-Identifier: MIT
#include "Subprocess.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/InGameScreen.h"
#include "game/app/MenuSession.h"
#include "game/app/PlaySession.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/LevelGrid.h"
#include "game/level/LevelFiles.h"
#include "support/Pixels.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace gf::test {
namespace {

using namespace std::chrono_literals;

SurfacePtr Drawn(SoftwareRenderer& renderer) { return ToArgb(SDL_DuplicateSurface(renderer.surface())); }

// Where level 1's board cells show in a game window of `window` pixels, and how the level looks: the same
// scene played headless in this process, with the camera fitted to that size.
struct LevelOneLayout {
    static constexpr int kWidth = 8, kHeight = 10;
    Vector2 centres[kWidth][kHeight];
    float side = 0.f;  // of a cell, in pixels
    SurfacePtr picture{nullptr, &SDL_FreeSurface};

    explicit LevelOneLayout(Vector2Int window) {
        Log::SetConsoleEnabled(false);
        PlaySession session(*LevelFiles::LoadBuiltIn(1, ItemDatabaseSO::BuiltIn()).level, 1, 1);
        Screen::SetSize(window);
        session.RunUntilIdle();
        SoftwareRenderer renderer(window);
        SceneRenderer(renderer).Draw(*Engine::Current());
        picture = Drawn(renderer);
        const Camera& camera = *Camera::main();
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y)
                centres[x][y] = camera.WorldToScreen(LevelGrid::GetCellCenterWorld({x, y}), window);
        }
        side = LevelGrid::kCellSize * camera.PixelsPerUnit(window);
    }
};

// The menu of a first launch in a window of `window` pixels, drawn headless here, and the middle of its
// level button.
struct MenuLayout {
    SurfacePtr picture{nullptr, &SDL_FreeSurface};
    Vector2 play;

    explicit MenuLayout(Vector2Int window) {
        Log::SetConsoleEnabled(false);
        SoftwareRenderer renderer(window);
        const MenuSession menu(window);
        menu.Draw(renderer);
        picture = Drawn(renderer);
        const RectF button = menu.levelButtonRect();
        play = {button.x + button.w / 2, button.y + button.h / 2};
    }
};

// The share of the expected picture's pixels (every other row and column) that the screen shows alike
// with the picture's top-left corner at `origin`.
double Likeness(const SDL_Surface& screen, Vector2 origin, const SDL_Surface& expected) {
    const int ox = static_cast<int>(origin.x), oy = static_cast<int>(origin.y);
    int alike = 0, total = 0;
    for (int y = 0; y < expected.h; y += 2) {
        for (int x = 0; x < expected.w; x += 2) {
            ++total;
            if (ox + x >= screen.w || oy + y >= screen.h) continue;
            alike += PixelAt(screen, ox + x, oy + y).DistanceTo(PixelAt(expected, x, y)) < 48;
        }
    }
    return total > 0 ? static_cast<double>(alike) / total : 0.0;
}

// Counts of clearly red and clearly green pixels in the middle of a cell (the tile around a piece is pale).
struct PieceColours {
    int red = 0;
    int green = 0;
};

PieceColours ColoursAt(const SDL_Surface& shot, Vector2 centre, float side) {
    PieceColours counts;
    const int half = static_cast<int>(side * 0.3f);
    const int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= shot.w || y >= shot.h) continue;
            const Rgba p = PixelAt(shot, x, y);
            counts.red += p.r > p.g + 60 && p.r > p.b + 40;
            counts.green += p.g > p.r + 40 && p.g > p.b + 40;
        }
    }
    return counts;
}

// Whether the middle of a cell shows a piece: enough vivid pixels (tiles, sky and bar are pale or dark).
bool PieceShowsAt(const SDL_Surface& shot, Vector2 centre, float side) {
    const int half = static_cast<int>(side * 0.3f);
    const int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
    int vivid = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= shot.w || y >= shot.h) continue;
            const Rgba p = PixelAt(shot, x, y);
            vivid += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 100;
        }
    }
    return vivid * 10 > (2 * half + 1) * (2 * half + 1);
}

// Whether most of the middle of a cell looks different in the two shots.
bool CellChanged(const SDL_Surface& before, const SDL_Surface& after, Vector2 centre, float side) {
    const int half = static_cast<int>(side * 0.3f);
    const int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
    int differing = 0, total = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= before.w || y >= before.h || x >= after.w || y >= after.h) continue;
            differing += PixelAt(before, x, y).DistanceTo(PixelAt(after, x, y)) > 40;
            ++total;
        }
    }
    return total > 0 && differing * 4 > total;
}
// The real game on a virtual X server of its own; every process here is one this test started.
// Generous: a sanitizer build on a busy two-core machine needs many seconds to open its window; a wait
// ends as soon as the window is there.
constexpr std::chrono::seconds kWindowWait{60};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"Xvfb", "xdotool", "import"}) {
            if (!OnPath(program)) GTEST_SKIP() << program << " is not installed";
        }
        _dir = MakeTempDir();
        // -displayfd picks a free display and prints its number once the server is ready. -noreset:
        // the game's renderer probe closes its connection before the window opens, and a server that
        // resets when its last client leaves refuses the next one for a moment.
        _xvfb = std::make_unique<Subprocess>(std::vector<std::string>{
            "Xvfb", "-displayfd", "1", "-screen", "0", "1000x1100x24", "-nolisten", "tcp", "-noreset"});
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline && _xvfb->running()) {
            const std::string out = _xvfb->Stdout();
            if (out.find('\n') != std::string::npos) {
                _display = ":" + out.substr(0, out.find('\n'));
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_FALSE(_display.empty()) << "Xvfb did not start: " << _xvfb->Stderr();
    }

    void TearDown() override {
        if (_xvfb) _xvfb->Terminate();
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
    }

    Subprocess::Environment X() const {
        // The X11 and GL driver libraries leak a little at exit (the sanitizer build sees it);
        // leaks of our own code are checked by the headless runs.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions = std::string(asan ? asan : "") + ":detect_leaks=0";
        return {{"DISPLAY", _display}, {"SDL_VIDEODRIVER", "x11"}, {"ASAN_OPTIONS", asanOptions}};
    }

    ProcessResult X11(std::vector<std::string> argv) { return RunProcess(std::move(argv), X(), 10s); }

    // Polls xdotool until a window of that exact name exists.
    std::string WaitForWindow(const std::string& name, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const ProcessResult found = X11({"xdotool", "search", "--name", "^" + name + "$"});
            if (found.exitCode == 0 && !found.out.empty()) return found.out.substr(0, found.out.find('\n'));
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }

    std::map<std::string, int> Geometry(const std::string& window) {
        std::map<std::string, int> values;
        std::istringstream lines(X11({"xdotool", "getwindowgeometry", "--shell", window}).out);
        std::string line;
        while (std::getline(lines, line)) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        }
        return values;
    }

    SurfacePtr Screenshot() {
        const std::string png = _dir + "/root.png";
        const ProcessResult shot = X11({"import", "-window", "root", png});
        if (shot.exitCode != 0) return {nullptr, &SDL_FreeSurface};
        return ToArgb(IMG_Load(png.c_str()));
    }

    // Waits until the screen shows `expected` at the window's place, and tells how alike they were at last.
    double WaitUntilShown(const std::string& window, const SDL_Surface& expected, double enough) {
        std::map<std::string, int> geometry = Geometry(window);
        const Vector2 origin{static_cast<float>(geometry["X"]), static_cast<float>(geometry["Y"])};
        double likeness = 0.0;
        for (const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
             likeness < enough && std::chrono::steady_clock::now() < deadline;) {
            if (SurfacePtr shot = Screenshot()) likeness = Likeness(*shot, origin, expected);
            if (likeness < enough) std::this_thread::sleep_for(100ms);
        }
        return likeness;
    }

    // The game opens on the menu: waits until it shows, then starts the level as a player would, with a key
    // ("Return", "space") or, given none, two clicks: the level button, then its card's play button.
    void StartLevelFromTheMenu(const std::string& window, const std::string& key = "Return") {
        std::map<std::string, int> geometry = Geometry(window);
        const MenuLayout menu({geometry["WIDTH"], geometry["HEIGHT"]});
        ASSERT_GE(WaitUntilShown(window, *menu.picture, kMenuLikeness), kMenuLikeness)
            << "the menu never showed";
        Keep(window, "window-menu.png");
        if (key.empty()) {
            const std::string cx = std::to_string(geometry["X"] + std::lround(menu.play.x));
            const std::string cy = std::to_string(geometry["Y"] + std::lround(menu.play.y));
            // The level button opens its card, whose play button takes its place.
            ASSERT_EQ(X11({"xdotool", "mousemove", cx, cy, "click", "1"}).exitCode, 0);
            std::this_thread::sleep_for(600ms);
            Keep(window, "window-level-card.png");
            ASSERT_EQ(X11({"xdotool", "click", "1"}).exitCode, 0);
        } else {
            X11({"xdotool", "windowfocus", "--sync", window});
            ASSERT_EQ(X11({"xdotool", "key", "--clearmodifiers", key}).exitCode, 0);
        }
    }

    // With GLEAMFALL_WINDOW_PNG naming a folder, the window as it shows now goes there under `name` (the
    // pictures of docs/screenshots/).
    void Keep(const std::string& window, const std::string& name) {
        if (const char* dir = std::getenv("GLEAMFALL_WINDOW_PNG"))
            X11({"import", "-window", window, std::string(dir) + "/" + name});
    }

    // Waits until level 1's board is in place and takes input (a heart shows at `heartCell`, then a moment).
    SurfacePtr WaitForLevelOneBoard(Vector2 heartCell, float side) {
        // A piece fills about a quarter of the middle of its cell in its own colour.
        const int enough = static_cast<int>(side * side / 8.f);
        SurfacePtr shot{nullptr, &SDL_FreeSurface};
        // The level slides in after the pool warms up; input opens a moment after it is in place.
        for (const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
             !shot && std::chrono::steady_clock::now() < deadline;) {
            shot = Screenshot();
            if (shot && ColoursAt(*shot, heartCell, side).red < enough) shot.reset();
            if (!shot) std::this_thread::sleep_for(100ms);
        }
        if (!shot) return shot;
        std::this_thread::sleep_for(700ms);
        return Screenshot();
    }

    // Presses at `start`, drags in small steps to `target` and lets go, as a hand would.
    bool DragPiece(Vector2 start, Vector2 target) {
        auto pixel = [](float v) { return std::to_string(std::lround(v)); };
        std::vector<std::string> drag{"xdotool",      "mousemove", pixel(start.x),
                                      pixel(start.y), "mousedown", "1"};
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step) {
            const Vector2 p = start + (target - start) * (static_cast<float>(step) / kSteps);
            drag.insert(drag.end(), {"sleep", "0.02", "mousemove", pixel(p.x), pixel(p.y)});
        }
        drag.insert(drag.end(), {"mouseup", "1"});
        return X11(drag).exitCode == 0;
    }

    // The window's renderer filters stretched art (a landscape window's background) unlike the software one.
    static constexpr double kMenuLikeness = 0.8;

    std::unique_ptr<Subprocess> _xvfb;
    std::string _display;
    std::string _dir;
};

TEST_F(WindowTest, ShowsTheLevelWindowAndQuitsOnEscape) {
    Subprocess game({GLEAMFALL_GAME_BINARY, "--data-dir", _dir}, X());
    const std::string window = WaitForWindow("Gleamfall", kWindowWait);
    ASSERT_FALSE(window.empty()) << "no window named Gleamfall; game said:\n" << game.Stderr();

    std::map<std::string, int> geometry = Geometry(window);
    ASSERT_TRUE(geometry.contains("WIDTH") && geometry.contains("HEIGHT"));
    EXPECT_EQ(geometry["WIDTH"], 540);
    EXPECT_EQ(geometry["HEIGHT"], 960);
    StartLevelFromTheMenu(window);

    // The level slides in after the pool warms up: look a few times for the green ground below the board.
    const int x = geometry["X"] + 270;
    const int y = geometry["Y"] + 945;
    Rgba seen;
    auto green = [](Rgba p) { return p.g > p.r + 20 && p.g > p.b + 20; };
    for (const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
         std::chrono::steady_clock::now() < deadline;) {
        SurfacePtr shot = Screenshot();
        if (shot && x < shot->w && y < shot->h) {
            seen = PixelAt(*shot, x, y);
            if (green(seen)) break;
        }
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(green(seen)) << "the level's ground is " << seen;

    X11({"xdotool", "windowfocus", "--sync", window});
    X11({"xdotool", "key", "--clearmodifiers", "Escape"});
    const std::optional<int> exitCode = game.Wait(kWindowWait);
    ASSERT_TRUE(exitCode.has_value()) << "the game did not quit on Escape";
    EXPECT_EQ(*exitCode, 0) << game.Stderr();
}

TEST_F(WindowTest, DraggingAPieceOntoItsNeighbourMakesAMatchOnScreen) {
    Subprocess game({GLEAMFALL_GAME_BINARY, "--data-dir", _dir, "--seed", "5"}, X());
    const std::string window = WaitForWindow("Gleamfall", kWindowWait);
    ASSERT_FALSE(window.empty()) << "no window named Gleamfall; game said:\n" << game.Stderr();
    std::map<std::string, int> geometry = Geometry(window);
    ASSERT_TRUE(geometry.contains("WIDTH") && geometry.contains("HEIGHT"));
    const Vector2 origin{static_cast<float>(geometry["X"]), static_cast<float>(geometry["Y"])};
    const LevelOneLayout layout({geometry["WIDTH"], geometry["HEIGHT"]});
    auto screen = [&](int x, int y) { return origin + layout.centres[x][y]; };
    // A piece fills about a quarter of the middle of its cell in its own colour.
    const int enough = static_cast<int>(layout.side * layout.side / 8.f);

    // Level 1's fixed board, second row from the top: heart heart green heart. Dragging the green
    // piece right lines up three hearts; the green one lands where the last heart was.
    const Vector2 start = screen(6, 8), target = screen(7, 8);
    StartLevelFromTheMenu(window, "");

    SurfacePtr before = WaitForLevelOneBoard(target, layout.side);
    ASSERT_TRUE(before) << "level 1's heart never showed at (7, 8); game said:\n" << game.Stderr();
    ASSERT_TRUE(DragPiece(start, target));

    // The swap shows first; the clear and the fall follow within a second.
    SurfacePtr after{nullptr, &SDL_FreeSurface};
    for (const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
         std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(100ms);
        after = Screenshot();
        if (after && ColoursAt(*after, target, layout.side).green >= enough) break;
    }
    ASSERT_TRUE(after);
    EXPECT_GE(ColoursAt(*after, target, layout.side).green, enough)
        << "the green piece did not move to (7, 8); game said:\n"
        << game.Stderr();
    std::this_thread::sleep_for(1s);
    after = Screenshot();
    ASSERT_TRUE(after);

    // The hearts cleared and the top row fell in: at least (5, 8), (6, 8) and (7, 8) show other pieces
    // now (an idle hint would only rock one).
    int changedCells = 0;
    for (int x = 0; x < LevelOneLayout::kWidth; ++x) {
        for (int y = 0; y < LevelOneLayout::kHeight; ++y)
            changedCells += CellChanged(*before, *after, screen(x, y), layout.side);
    }
    EXPECT_GE(changedCells, 3) << "the board did not change after the drag";
    game.Terminate();
}

// Made landscape, the window still shows every row and column of level 1, all of it between the bars.
TEST_F(WindowTest, ALandscapeWindowShowsTheWholeBoardBetweenTheBars) {
    Subprocess game({GLEAMFALL_GAME_BINARY, "--data-dir", _dir}, X());
    const std::string window = WaitForWindow("Gleamfall", kWindowWait);
    ASSERT_FALSE(window.empty()) << "no window named Gleamfall; game said:\n" << game.Stderr();
    ASSERT_EQ(X11({"xdotool", "windowsize", "--sync", window, "900", "600"}).exitCode, 0);
    std::map<std::string, int> geometry = Geometry(window);
    ASSERT_EQ(geometry["WIDTH"], 900);
    ASSERT_EQ(geometry["HEIGHT"], 600);
    StartLevelFromTheMenu(window, "space");
    const Vector2 origin{static_cast<float>(geometry["X"]), static_cast<float>(geometry["Y"])};
    const LevelOneLayout layout({900, 600});
    const float top = 600.f * InGameScreen::TopBarShare({900, 600});
    const float bottom = 600.f * (1.f - InGameScreen::BottomBarShare({900, 600}));
    for (int x = 0; x < LevelOneLayout::kWidth; ++x) {
        for (int y = 0; y < LevelOneLayout::kHeight; ++y) {
            const Vector2 c = layout.centres[x][y];
            ASSERT_TRUE(c.x - layout.side / 2 >= 0.f && c.x + layout.side / 2 <= 900.f &&
                        c.y - layout.side / 2 >= top && c.y + layout.side / 2 <= bottom)
                << "cell " << x << "," << y << " is not wholly in the window between the bars";
        }
    }

    // The level slides in after the pool warms up: look until a piece shows in every cell.
    std::vector<std::string> missing;
    for (const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
         std::chrono::steady_clock::now() < deadline;) {
        missing = {"no screenshot"};
        SurfacePtr shot = Screenshot();
        if (shot) missing.clear();
        for (int x = 0; x < LevelOneLayout::kWidth && shot; ++x) {
            for (int y = 0; y < LevelOneLayout::kHeight; ++y) {
                if (!PieceShowsAt(*shot, origin + layout.centres[x][y], layout.side))
                    missing.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
        if (missing.empty()) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(missing.empty()) << "no piece shows at " << missing.size() << " cells, first "
                                 << missing.front();
    game.Terminate();
}

// The clicks land on the level button where the headless menu has it, and the window then shows level 1
// as the headless game draws it (give or take the moving hint and the odd edge).
TEST_F(WindowTest, ClickingThePlayButtonOpensLevelOne) {
    Subprocess game({GLEAMFALL_GAME_BINARY, "--data-dir", _dir}, X());
    const std::string window = WaitForWindow("Gleamfall", kWindowWait);
    ASSERT_FALSE(window.empty()) << "no window named Gleamfall; game said:\n" << game.Stderr();
    std::map<std::string, int> geometry = Geometry(window);
    const LevelOneLayout level({geometry["WIDTH"], geometry["HEIGHT"]});
    StartLevelFromTheMenu(window, "");
    EXPECT_GE(WaitUntilShown(window, *level.picture, 0.9), 0.9) << "level 1 never showed; game said:\n"
                                                                << game.Stderr();
    game.Terminate();
}

// A whole visit in the window: clicks through the menu and the card, one swap wins a level that wants three
// hearts in one move, Return takes the level-completed panel's Continue, and the menu pays the coins out.
TEST_F(WindowTest, ALevelWonInTheWindowLeadsBackToTheMenu) {
    const char* assets = std::getenv("GLEAMFALL_ASSETS_DIR");
    ASSERT_NE(assets, nullptr);
    nlohmann::json level = nlohmann::json::parse(std::ifstream(std::string(assets) + "/levels/1.json"));
    level["MoveCount"] = 1;
    level["GoalSaveData"]["GoalIDs"] = {0};
    level["GoalSaveData"]["GoalAmounts"] = {3};
    std::filesystem::create_directories(_dir + "/Levels");
    std::ofstream(_dir + "/Levels/1.json") << level.dump();
    // The tester's log marker shows the game's own lines: the menu's start-up ends with its tap hint's wait.
    std::ofstream(_dir + "/xxpebbleton_logxx").put('\n');
    auto saved = [this](const char* field) {
        std::ifstream in(_dir + "/UserData.json");
        const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
        return save.is_object() ? save.value(field, 0) : 0;
    };

    Subprocess game({GLEAMFALL_GAME_BINARY, "--data-dir", _dir, "--seed", "5"}, X());
    const std::string window = WaitForWindow("Gleamfall", kWindowWait);
    ASSERT_FALSE(window.empty()) << "no window named Gleamfall; game said:\n" << game.Stderr();
    std::map<std::string, int> geometry = Geometry(window);
    const Vector2 origin{static_cast<float>(geometry["X"]), static_cast<float>(geometry["Y"])};
    const LevelOneLayout layout({geometry["WIDTH"], geometry["HEIGHT"]});
    const Vector2 start = origin + layout.centres[6][8], target = origin + layout.centres[7][8];
    StartLevelFromTheMenu(window, "");
    ASSERT_TRUE(WaitForLevelOneBoard(target, layout.side)) << "level 1 never showed; game said:\n"
                                                           << game.Stderr();
    Keep(window, "window-level.png");
    const int coins = saved("coinAmount");
    ASSERT_TRUE(DragPiece(start, target));

    // Opening the level-completed panel moves the save on to level 2.
    for (const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
         saved("currentLevel") != 2 && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(100ms);
    ASSERT_EQ(saved("currentLevel"), 2) << "the level was not won; game said:\n"
                                        << game.Stdout() << game.Stderr();
    std::this_thread::sleep_for(1s);
    Keep(window, "window-level-completed.png");
    X11({"xdotool", "windowfocus", "--sync", window});
    ASSERT_EQ(X11({"xdotool", "key", "--clearmodifiers", "Return"}).exitCode, 0);

    auto menuVisits = [&game] {
        const std::string log = game.Stdout() + game.Stderr();
        int visits = 0;
        for (size_t at = log.find("showTapHint_before_delay"); at != std::string::npos;
             at = log.find("showTapHint_before_delay", at + 1))
            ++visits;
        return visits;
    };
    for (const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
         menuVisits() < 2 && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(menuVisits(), 2) << "the menu did not come back; game said:\n"
                               << game.Stdout() << game.Stderr();
    EXPECT_GT(saved("coinAmount"), coins) << "the menu pays the level's coins";
    EXPECT_EQ(saved("currentLevel"), 2);
    game.Terminate();
}

TEST_F(WindowTest, WindowedRunOfAFewFramesExitsOnItsOwn) {
    const ProcessResult run =
        RunProcess({GLEAMFALL_GAME_BINARY, "--frames", "10", "--data-dir", _dir}, X(), 10s);
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace gf::test
