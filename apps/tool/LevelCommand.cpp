// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "game/level/LevelFiles.h"
#include "game/level/RandomLevelGenerator.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gf {

// Adds the "level" command, which insists on one subcommand. Checking and generating level files
// are set up here, and two other functions attach the Tiled and rating subcommands to the same
// parent. The work happens in callbacks that run during the parse; they print to the streams in
// `run` and leave their result in its exit code.
void RegisterLevelCommand(CLI::App& tool, ToolRun& run) {
    CLI::App* level = tool.add_subcommand("level", "Work with level files");
    level->require_subcommand(1);

    // Shared with the callback, which runs after parsing, when this function has returned.
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* validate = level->add_subcommand(
        "validate", "Check level files against the item database; exit 1 on any problem");
    validate->add_option("files", *files, "Level files (.json)")->required();
    // `run` is held by reference and must outlive the parse; the file list is held by a shared
    // pointer copied into the callback.
    validate->callback([&run, files] { run.exitCode = LevelFiles::ValidateFiles(*files, run.out, run.err); });

    struct GenerateOptions {
        uint32_t seed = 0;
        std::string output;
    };
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* generate =
        level->add_subcommand("generate", "Write a random level (the same seed, the same level)");
    generate->add_option("--seed", options->seed, "Seed of the level's layout")->required();
    generate->add_option("-o,--output", options->output, "Level file to write (default: print it)");
    generate->callback([&run, options] {
        // The seed is the only input to the generator. The text is indented by 2 and ends in a
        // newline, the same for a file and for the terminal.
        const std::string text = ObjectSerializer::Serialize(GenerateLevel(options->seed), 2) + "\n";
        if (options->output.empty()) {
            run.out << text;
            return;
        }
        // A failed write names the file and the reason and sets exit code 1; on success the exit
        // code is left untouched.
        if (const IoResult written = FileSystem::WriteFileAtomic(options->output, text); !written) {
            run.err << options->output << ": " << written.error << "\n";
            run.exitCode = 1;
        }
    });
    RegisterLevelTiledCommands(*level, run);
    RegisterLevelRateCommand(*level, run);
}

}  // namespace gf
