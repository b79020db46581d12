// SPDX-License-Identifier: MIT
#pragma once

#include "engine/platform/RendererChoice.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gf {

// What the command line asked of the app; start-up code and later modules read it.
struct AppOptions {
    // No window, no sound, virtual clock.
    bool headless = false;
    // Frames to run before exiting; 0 runs until quit.
    int frames = 0;
    // Overrides the persistent data directory; empty keeps the platform's default.
    std::string dataDir;
    // Seed of the game's random source; unset picks one.
    std::optional<uint64_t> seed;
    // Where to write a PNG of the last frame; empty writes none.
    std::string screenshotPath;
    // The window's renderer: auto picks software when OpenGL runs on the CPU or is missing.
    RendererMode renderer = RendererMode::Auto;
    // A shipped language ("de", "pt-BR") over the device's preferred ones; unset follows the device.
    std::optional<std::string> language;
    // Levels the bot plays through the screens (headless); 0 leaves the game to the player.
    int autoplay = 0;
    // The bot's move choice: "hint" or "greedy".
    std::string autoplayPolicy = "hint";
    // A line per level the bot ends.
    bool verbose = false;
};

}  // namespace gf
