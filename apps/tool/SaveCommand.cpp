// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"
#include "engine/resources/Paths.h"
#include "game/meta/SaveInspector.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace gf {

// Adds the "save" command with two subcommands that read a data folder: one prints the user data,
// one tells whether it would load. Both pass the folder to SaveInspector and take the exit code
// from it.
void RegisterSaveCommand(CLI::App& tool, ToolRun& run) {
    CLI::App* save = tool.add_subcommand("save", "Look at the player's save (never changes it)");
    save->require_subcommand(1);

    // Shared with the callbacks, which run after parsing, when this function has returned.
    auto dataDir = std::make_shared<std::string>();
    // Worked out when a callback calls it, not here, because the option is still empty until the
    // parse. Both subcommands share the one string, and an empty one means the game's own folder.
    const auto folder = [dataDir] { return dataDir->empty() ? Paths::DataDirectory() : *dataDir; };

    CLI::App* show = save->add_subcommand("show", "Print the user data as indented JSON");
    show->add_option("--data-dir", *dataDir, "Data folder (default: the game's)")->type_name("DIR");
    show->callback([&run, folder] { run.exitCode = SaveInspector::Show(folder(), run.out, run.err); });

    CLI::App* check =
        save->add_subcommand("check", "Print \"ok\" when the save would load; exit 1 otherwise");
    check->add_option("--data-dir", *dataDir, "Data folder (default: the game's)")->type_name("DIR");
    check->callback([&run, folder] { run.exitCode = SaveInspector::Check(folder(), run.out, run.err); });
}

}  // namespace gf
