// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"
#include "game/level/LevelFiles.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

namespace gf {

void RegisterLevelCommand(CLI::App& tool, ToolRun& run) {
    CLI::App* level = tool.add_subcommand("level", "Work with level files");
    level->require_subcommand(1);

    // Shared with the callback, which runs after parsing, when this function has returned.
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* validate = level->add_subcommand(
        "validate", "Check level files against the item database; exit 1 on any problem");
    validate->add_option("files", *files, "Level files (.json)")->required();
    validate->callback([&run, files] { run.exitCode = LevelFiles::ValidateFiles(*files, run.out, run.err); });
}

}  // namespace gf
