// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace gf {

struct LevelLoadResult;

// What a running tool subcommand writes to and reports back.
struct ToolRun {
    std::ostream& out;
    std::ostream& err;
    int exitCode = 0;

    // Runs a subcommand's work: its exit code, or 1 with "<command>: <what went wrong>".
    template <typename Work>
    void Guarded(const char* command, Work work) {
        try {
            exitCode = work();
        } catch (const std::exception& e) {
            err << command << ": " << e.what() << "\n";
            exitCode = 1;
        }
    }

    // False, after writing "<what>: the level cannot be played" and each problem, when the level did not
    // load.
    bool CheckPlayable(const LevelLoadResult& loaded, const std::string& what);
};

// "A-B" (or "A") of --levels as the first and last level; throws std::invalid_argument otherwise.
std::pair<int, int> LevelRange(const std::string& levels);

// Each subcommand lives in its own source file and adds itself to the tool with one of these;
// its callback does the work and sets run.exitCode.
void RegisterVersionCommand(CLI::App& tool, ToolRun& run);
// `level validate FILE...` (and later sub-commands of `level`).
void RegisterLevelCommand(CLI::App& tool, ToolRun& run);
// `level export-tiled | new-tiled | import-tiled`, added to the `level` command.
void RegisterLevelTiledCommands(CLI::App& level, ToolRun& run);
// `level rate --levels A-B --plays N [--json] [--plot FILE.svg]`, added to the `level` command.
void RegisterLevelRateCommand(CLI::App& level, ToolRun& run);
// `play --level N | --level-file F [--move X,Y,DIR ...] [--tap X,Y ...] --dump json`.
void RegisterPlayCommand(CLI::App& tool, ToolRun& run);
// `sim --level N | --levels A-B | --level-file F [--plays K] [--seed S] [--policy hint|random|greedy]
// [--check]`.
void RegisterSimCommand(CLI::App& tool, ToolRun& run);
// `save show|check [--data-dir DIR]`.
void RegisterSaveCommand(CLI::App& tool, ToolRun& run);
// `screenshot --level N [--seed S] [--after-moves X,Y,DIR ...] -o FILE.png [--size WxH]`.
void RegisterScreenshotCommand(CLI::App& tool, ToolRun& run);

// Parses `args` (without the program name), runs the chosen subcommand, returns the exit code.
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gf
