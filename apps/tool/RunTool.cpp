// SPDX-License-Identifier: MIT
#include "apps/GameApp.h"
#include "apps/tool/ToolCommands.h"
#include "game/kinds/BuiltInKinds.h"
#include "game/level/LevelFiles.h"

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>

namespace gf {
namespace {

using Registration = void (*)(CLI::App&, ToolRun&);

// One line per subcommand.
constexpr Registration kCommands[] = {
    RegisterVersionCommand, RegisterLevelCommand, RegisterPlayCommand,
    RegisterSimCommand,     RegisterSaveCommand,  RegisterScreenshotCommand,
};

}  // namespace

// Runs the command-line tool and holds helpers its commands share. RunTool installs the built-in
// kinds, lets each entry of the table register its command, then parses; the chosen callback runs
// inside the parse and leaves its result in the ToolRun. CheckPlayable reports why a level did not
// load, and LevelRange reads a range of level numbers.
bool ToolRun::CheckPlayable(const LevelLoadResult& loaded, const std::string& what) {
    if (loaded.ok()) return true;
    err << what << ": the level cannot be played";
    for (const std::string& problem : loaded.problems) err << "\n  " << problem;
    err << "\n";
    return false;
}

// Reads "7" as 7 to 7 and "3-8" as 3 to 8. The order of the two numbers is not checked.
std::pair<int, int> LevelRange(const std::string& levels) {
    const size_t dash = levels.find('-');
    try {
        size_t used = 0;
        const int first = std::stoi(levels, &used);
        if (dash == std::string::npos && used == levels.size()) return {first, first};
        // The first number must end right at the dash: in "3-8" one character is used and the dash
        // is at 1. "3x-8" stops early and "-3" uses two characters with its dash at 0, so both
        // fall through to the error.
        if (used == dash) {
            const std::string rest = levels.substr(dash + 1);
            const int last = std::stoi(rest, &used);
            if (used == rest.size()) return {first, last};
        }
    } catch (const std::exception&) {
    }
    // Also reached when std::stoi throws on missing or too large numbers, as for "3-", so callers
    // see one kind of error.
    throw std::invalid_argument("--levels '" + levels + "': expected A-B");
}

int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    InstallBuiltInKinds();
    CLI::App tool{"Gleamfall's command-line tool", "gleamfall-tool"};
    tool.require_subcommand(1);
    ToolRun run{out, err};
    for (Registration registration : kCommands) registration(tool, run);
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 parses a reversed list
        tool.parse(reversed);
    } catch (const CLI::Success& e) {
        return tool.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        tool.exit(e, err, err);
        return kExitBadOptions;
    }
    return run.exitCode;
}

}  // namespace gf
