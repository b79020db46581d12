// SPDX-License-Identifier: MIT
#include "Subprocess.h"
#include "support/Pixels.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace gf::test {
namespace {

using namespace std::chrono_literals;

// The real game on a virtual X server of its own; every process here is one this test started.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"Xvfb", "xdotool", "import"}) {
            if (!OnPath(program)) GTEST_SKIP() << program << " is not installed";
        }
        _dir = MakeTempDir();
        // -displayfd picks a free display and prints its number once the server is ready.
        _xvfb = std::make_unique<Subprocess>(std::vector<std::string>{
            "Xvfb", "-displayfd", "1", "-screen", "0", "800x1100x24", "-nolisten", "tcp"});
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

    std::unique_ptr<Subprocess> _xvfb;
    std::string _display;
    std::string _dir;
};

TEST_F(WindowTest, ShowsTheLevelWindowAndQuitsOnEscape) {
    Subprocess game({GLEAMFALL_GAME_BINARY, "--data-dir", _dir}, X());
    const std::string window = WaitForWindow("Gleamfall", 10s);
    ASSERT_FALSE(window.empty()) << "no window named Gleamfall; game said:\n" << game.Stderr();

    std::map<std::string, int> geometry = Geometry(window);
    ASSERT_TRUE(geometry.contains("WIDTH") && geometry.contains("HEIGHT"));
    EXPECT_EQ(geometry["WIDTH"], 540);
    EXPECT_EQ(geometry["HEIGHT"], 960);

    // The level slides in after the pool warms up: look a few times for the green ground below the board.
    const int x = geometry["X"] + 270;
    const int y = geometry["Y"] + 945;
    Rgba seen;
    auto green = [](Rgba p) { return p.g > p.r + 20 && p.g > p.b + 20; };
    for (int attempt = 0; attempt < 60; ++attempt) {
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
    const std::optional<int> exitCode = game.Wait(5s);
    ASSERT_TRUE(exitCode.has_value()) << "the game did not quit on Escape";
    EXPECT_EQ(*exitCode, 0) << game.Stderr();
}

TEST_F(WindowTest, WindowedRunOfAFewFramesExitsOnItsOwn) {
    const ProcessResult run =
        RunProcess({GLEAMFALL_GAME_BINARY, "--frames", "10", "--data-dir", _dir}, X(), 10s);
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace gf::test
