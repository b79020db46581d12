// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/AppOptions.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace gf {

// Exit code of a command line that could not be understood.
constexpr int kExitBadOptions = 2;

// The options read from a command line, or the code to exit with at once.
struct ParsedCommandLine {
    AppOptions options;
    // --api-host: the configuration service's address, over the data folder's settings.
    std::optional<std::string> apiHost;
    // Set when the app should exit at once (help, version, bad options) with this code.
    std::optional<int> exitCode;
};

// Reads the game's options; help and version go to `out`, errors to `err`.
// `args` excludes the program name.
ParsedCommandLine ParseGameCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err);

// Adds --lang to a command: a shipped language or a locale tag naming one ("de-AT"), stored as the
// shipped language; anything else is refused with the list. `fallback` tells the help what unset means.
void AddLanguageOption(CLI::App& app, std::optional<std::string>& language, const std::string& fallback);

// Opens the window (or not, headless), runs the game until quit or the asked frames, returns the exit code.
int RunGame(const AppOptions& options);

// main() of the game.
int GameMain(int argc, char** argv);

}  // namespace gf
